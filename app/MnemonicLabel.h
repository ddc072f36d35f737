#pragma once

#include <QLabel>
#include <QList>

class QPainter;

// A one-line label that reads "&" as a mnemonic marker: "&A" shows an underlined A, "&&" one
// "&". QLabel does so only when it has a buddy, and these labels have none.
class MnemonicLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MnemonicLabel(QWidget* parent = nullptr);

    // The text as drawn, without its mnemonic markers: what a screen reader reads.
    QString shownText() const;

    // Shows the text as it stands: an "&" in a word of the list is a letter, not a marker.
    void setLiteralText(const QString& literal);

    // Underlines these characters of the shown text for as long as the text stays as it is now;
    // the text itself, and so what a screen reader reads, does not change.
    void setMarkedCharacters(const QList<qsizetype>& positions);
    QList<qsizetype> markedCharacters() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintMarked(QPainter& painter);

    QList<qsizetype> marks;
    QString markedText;
};
