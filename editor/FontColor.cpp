/*
 * Adds a colour choice to Qt's font dialog by finding its effects group, the group box that holds
 * check boxes, and appending a label and a combo box to that group's box layout. The combo box is
 * given an object name, and chosenColor and chooseColor find it again by that name, so
 * addColorChoice has to run first. Each item keeps its QColor as item data, and the sample line's
 * text colour follows the current item. If the group or its box layout is not found, no choice is
 * added: chosenColor then gives black and chooseColor does nothing.
 */
#include "editor/FontColor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace fontcolor {
namespace {

// The object name that addColorChoice sets and choiceOf searches for.
const QLatin1String choiceName("FontColor");

struct NamedColor
{
    const char* name;
    QRgb rgb;
};

constexpr NamedColor basicColors[] = {
    {"黒", 0x000000},       {"マルーン", 0x800000}, {"緑", 0x008000},       {"オリーブ", 0x808000},
    {"ネイビー", 0x000080}, {"紫", 0x800080},       {"ティール", 0x008080}, {"灰色", 0x808080},
    {"シルバー", 0xC0C0C0}, {"赤", 0xFF0000},       {"ライム", 0x00FF00},   {"黄", 0xFFFF00},
    {"青", 0x0000FF},       {"フクシア", 0xFF00FF}, {"水色", 0x00FFFF},     {"白", 0xFFFFFF},
};

// Draws a square filled with the colour and outlined in the frame colour on a transparent pixmap;
// the rectangle ends at size - 1 so the outline stays inside (size 16 draws from 0 to 15).
QIcon swatch(const QColor& color, const QColor& frame, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(frame);
    painter.setBrush(color);
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

QComboBox* choiceOf(const QFontDialog& dialog)
{
    return dialog.findChild<QComboBox*>(choiceName);
}

// Qt names none of its font dialog's widgets but the sample; the effects group is the one that
// holds the check boxes.
QGroupBox* effectsGroup(QFontDialog& dialog)
{
    for (auto* group : dialog.findChildren<QGroupBox*>())
        if (group->findChild<QCheckBox*>())
            return group;
    return nullptr;
}

} // namespace

void addColorChoice(QFontDialog& dialog)
{
    QGroupBox* effects = effectsGroup(dialog);
    auto* layout = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr;
    if (!layout)
        return;
    auto* choice = new QComboBox(effects);
    choice->setObjectName(choiceName);
    const int size = choice->iconSize().height();
    const QColor frame = choice->palette().color(QPalette::Text);
    // Each item's data is its QColor, which chosenColor reads back and chooseColor matches with
    // findData.
    for (const NamedColor& named : basicColors) {
        const QColor color = QColor::fromRgb(named.rgb);
        choice->addItem(swatch(color, frame, size), QString::fromUtf8(named.name), color);
    }
    auto* label = new QLabel(QStringLiteral("色(&C):"), effects);
    label->setBuddy(choice);
    layout->addWidget(label);
    layout->addWidget(choice);

    // The sample shows the text as it will look, colour included.
    if (auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
        const auto showInSample = [choice, sample] {
            QPalette palette = sample->palette();
            palette.setColor(QPalette::Text, choice->currentData().value<QColor>());
            sample->setPalette(palette);
        };
        // With the sample as the context object, the connection ends when the sample is destroyed;
        // the call below colours the sample for the first item before any change.
        QObject::connect(choice, &QComboBox::currentIndexChanged, sample, showInSample);
        showInSample();
    }
}

QColor chosenColor(const QFontDialog& dialog)
{
    const QComboBox* choice = choiceOf(dialog);
    // Without the choice the text stays black, the same as the first item.
    return choice ? choice->currentData().value<QColor>() : QColor(Qt::black);
}

void chooseColor(QFontDialog& dialog, const QColor& color)
{
    QComboBox* choice = choiceOf(dialog);
    if (!choice)
        return;
    // A colour that matches no item gives -1 and leaves the current item as it was.
    const int index = choice->findData(color);
    if (index >= 0)
        choice->setCurrentIndex(index);
}

} // namespace fontcolor
