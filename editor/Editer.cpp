#include "editor/Editer.h"

#include "runtime/ModalShow.h"

TFormEdit* FormEdit = nullptr;

TFormEdit::TFormEdit() = default;
TFormEdit::~TFormEdit() = default;

void TFormEdit::showModal()
{
    ::showModal(this);
}
