// The question before a two-line list with a blank line that shifts its pairs is dealt.
#pragma once

class QString;
class QWidget;

// Names the file and the line and offers to mend it in the editor. True when the user chose the
// editor; drilling the list as it reads, Esc and the close box give false.
bool askToMendBlankLine(QWidget* parent, const QString& path, int line);
