#include "editor/Editer.h"

#include "runtime/ModalShow.h"

#include <QPlainTextEdit>

TFormEdit* FormEdit = nullptr;

TFormEdit::TFormEdit()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    Memo1->setFont(font);
    setCentralWidget(Memo1);
}

TFormEdit::~TFormEdit() = default;

void TFormEdit::showModal()
{
    ::showModal(this);
}
