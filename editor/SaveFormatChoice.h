// The save dialog's choice of encoding and line end, preset to the text's own.
#pragma once

#include "text/TextFormat.h"

#include <QObject>
#include <QString>

class QComboBox;
class QFileDialog;

class SaveFormatChoice : public QObject
{
public:
    // Adds the two choices to the dialog, below its file type; the dialog owns them.
    explicit SaveFormatChoice(QFileDialog& dialog);

    void preset(const TextFormat& format);
    TextFormat chosen() const;

private:
    QComboBox* encoding;
    QComboBox* lineEnd;
};

// "Shift-JIS・CR LF", "UTF-8・LF", "UTF-8 (BOM 付き)・CR LF": how the editor tells the user.
QString textFormatName(const TextFormat& format);
