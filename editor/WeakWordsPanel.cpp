#include "editor/WeakWordsPanel.h"

#include "dialogs/FileDialogs.h"
#include "dialogs/HandlerGuard.h"
#include "editor/MemoFile.h"
#include "record/RecordFiles.h"
#include "record/WordHistory.h"
#include "text/IoFailure.h"
#include "text/TextCodec.h"
#include "text/TextFile.h"
#include "text/WriteFormat.h"
#include "wordlists/ChosenEncoding.h"
#include "wordlists/ListReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString directionName(wordhistory::Direction direction)
{
    switch (direction) {
    case wordhistory::Direction::japaneseToEnglish:
        return QStringLiteral("和英");
    case wordhistory::Direction::listening:
        return QStringLiteral("聞取");
    case wordhistory::Direction::englishToJapanese:
        break;
    }
    return QStringLiteral("英和");
}

TextFormat formatOf(const QString& path)
{
    TextFile file;
    file.assign(path);
    file.reset();
    // A list read in the encoding the user chose is written in that encoding's way too.
    TextFormat format = file.detectFormat(wordlists::chosenEncoding(path)).withDefaults();
    file.close();
    return format;
}

// The word list the score file was written for, first by the rule that names score files, then
// any file beside it of the same name with another extension (a .txt one before others).
QStringList listsBeside(const QString& scorePath)
{
    const QFileInfo score(scorePath);
    QStringList candidates;
    for (const QFileInfo& file : score.dir().entryInfoList(QDir::Files)) {
        const QString suffix = file.suffix().toLower();
        if (file.completeBaseName() == score.completeBaseName() &&
            file.fileName() != score.fileName() && suffix != QLatin1String("scr") &&
            suffix != QLatin1String("hst") && suffix != QLatin1String("png"))
            candidates << file.filePath();
    }
    std::stable_partition(candidates.begin(), candidates.end(), [](const QString& path) {
        return path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    });
    const QString named = recordfiles::listFileOfScoreFile(scorePath);
    if (named != scorePath && QFileInfo(named).isFile()) {
        candidates.removeAll(named);
        candidates.prepend(named);
    }
    return candidates;
}

// The format of the list beside; without one, the score file itself tells: the drill writes a
// new score file as its list is written. A saved list has no byte-order mark, as a score file has
// none. Shift-JIS with CR LF when neither can be read.
TextFormat formatOfListBeside(const QString& scorePath)
{
    QStringList candidates = listsBeside(scorePath);
    candidates << scorePath;
    for (const QString& path : candidates) {
        try {
            return formatOf(path);
        } catch (const Failure&) {
        }
    }
    return classicFormat;
}

// The pairs of the list beside and the encoding its words are compared in; nothing when no list
// can be read, and then every record of the history counts.
std::optional<std::pair<std::vector<wordhistory::Pair>, TextEncoding>>
pairsOfListBeside(const QString& scorePath)
{
    for (const QString& path : listsBeside(scorePath)) {
        try {
            TextFile file;
            file.assign(path);
            file.reset();
            file.setStopsAtEndOfFileByte(false);
            const wordlists::WordList list = wordlists::readWordList({path, file.readAll()});
            file.close();
            if (list.problem != wordlists::ListProblem::none)
                continue;
            std::vector<wordhistory::Pair> pairs;
            for (const wordlists::WordPair& pair : list.pairs)
                pairs.push_back({textcodec::toUnicode(pair.english, list.wordEncoding),
                                 textcodec::toUnicode(pair.japanese, list.wordEncoding)});
            return std::pair{std::move(pairs), list.wordEncoding};
        } catch (const Failure&) {
        }
    }
    return std::nullopt;
}

} // namespace

WeakWordsPanel::WeakWordsPanel(QWidget* parent)
    : QWidget(parent), title(new QLabel(this)), tree(new QTreeWidget(this)),
      saveCommand(new QPushButton(QStringLiteral("苦手な単語を保存(&W)..."), this))
{
    setObjectName(QStringLiteral("WeakWords"));
    title->setObjectName(QStringLiteral("WeakWordsHeading"));
    title->setTextFormat(Qt::PlainText);
    title->setBuddy(tree);
    tree->setObjectName(QStringLiteral("WeakWordList"));
    tree->setAccessibleName(QStringLiteral("苦手な単語"));
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setHeaderLabels({QStringLiteral("方向"), QStringLiteral("英語"), QStringLiteral("日本語"),
                           QStringLiteral("ミス回数"), QStringLiteral("箱")});
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    tree->setMinimumHeight(120);
    saveCommand->setObjectName(QStringLiteral("SaveWeakWords"));
    connect(saveCommand, &QPushButton::clicked, this,
            [this] { runGuarded([this] { saveList(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(saveCommand);
    layout->addLayout(top);
    layout->addWidget(tree);
    hide();
}

void WeakWordsPanel::showFor(const QString& scorePath)
{
    scoreFile = scorePath;
    missed.clear();
    tree->clear();
    const QString historyPath = recordfiles::historyFileOfScoreFile(scorePath);
    const auto listPairs = pairsOfListBeside(scorePath);
    wordhistory::ReadResult read =
        wordhistory::readFile(historyPath, listPairs ? listPairs->second : TextEncoding::utf8);
    if (read.absent) {
        hide();
        return;
    }
    show();
    if (!read.failure.isEmpty()) {
        title->setText(
            QStringLiteral("苦手な単語: 学習記録を読み込めません（%1）").arg(read.failure));
        tree->setAccessibleDescription(title->text());
        saveCommand->setEnabled(false);
        return;
    }
    // Records of pairs that left the list are no weak words of it; an edited pair's are.
    if (listPairs)
        read.history.matchList(listPairs->first);
    missed = weakwords::missedPairs(read.history);
    listFormat = writtenFormat(WrittenFile::derivedList, formatOfListBeside(scorePath));
    QStringList spoken;
    for (const auto direction :
         {wordhistory::Direction::englishToJapanese, wordhistory::Direction::japaneseToEnglish,
          wordhistory::Direction::listening}) {
        for (const wordhistory::Record& r : weakwords::mostMissed(read.history, direction)) {
            auto* item =
                new QTreeWidgetItem(tree, {directionName(direction), r.english, r.japanese,
                                           QString::number(r.missed), QString::number(r.box)});
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            spoken << QStringLiteral("%1 %2 %3 ミス %4 回 箱 %5")
                          .arg(directionName(direction), r.english, r.japanese)
                          .arg(r.missed)
                          .arg(r.box);
        }
    }
    if (missed.empty()) {
        title->setText(QStringLiteral("苦手な単語: まだありません"));
        spoken << title->text();
    } else {
        title->setText(
            QStringLiteral("苦手な単語（1 回以上間違えた単語は %1 組）").arg(missed.size()));
    }
    // A screen reader reads the whole list from the description, the rows one by one as cells.
    tree->setAccessibleDescription(spoken.join(QStringLiteral("、")));
    saveCommand->setEnabled(!missed.empty());
}

void WeakWordsPanel::saveList()
{
    if (missed.empty())
        return;
    const std::optional<QByteArray> bytes = weakwords::wordListBytes(missed, listFormat);
    if (!bytes)
        throw Failure(QStringLiteral("単語リストの文字コードで書けない文字があります"));
    if (!saveDialog) {
        saveDialog = makeFileDialog(this, "WeakWordsDialog", QFileDialog::AcceptSave);
        saveDialog->setNameFilters(
            {fileFilter(QStringLiteral("単語リスト(*.txt)"), QStringLiteral("*.txt")),
             fileFilter(QStringLiteral("すべてのファイル(*.*)"), QStringLiteral("*.*"))});
        saveDialog->setDefaultSuffix(QStringLiteral("txt"));
        saveDialog->setWindowTitle(QStringLiteral("苦手な単語を単語リストとして保存"));
    }
    const QFileInfo score(scoreFile);
    saveDialog->selectFile(
        score.dir().filePath(score.completeBaseName() + QStringLiteral("_苦手.txt")));
    if (saveDialog->exec() != QDialog::Accepted)
        return;
    memofile::writeFile(saveDialog->selectedFiles().value(0), *bytes);
}
