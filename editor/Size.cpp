#include "editor/Size.h"

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg() = default;
TOKBottomDlg::~TOKBottomDlg() = default;
