/*
 * Checks a list model whose rows hold a caption in column 0 and texts in the columns after it.
 * Each check compares the model with plain lists of texts. Titles set the column count, and fewer
 * titles cut the texts beyond them. A row's last text widens every row to one column past it. Rows
 * are stored by AppendRow and AddText, shown by ShowStoredRows, and taken out by RemoveShownRows
 * or RemoveEveryRow. The helpers build titles and rows and read rows back padded to the model's
 * width, so rows of any length compare directly.
 */
#include "controls/ListRowsModel.h"

#include "QtPrinting.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Titles T0 up to T(count - 1).
QStringList Titles(int count)
{
    QStringList titles;
    for (int k = 0; k < count; ++k) {
        titles.append(QStringLiteral("T%1").arg(k));
    }
    return titles;
}

int AppendRow(ListRowsModel& model, const std::string& caption, const QStringList& texts)
{
    // Keeps the returned index, since AddText addresses the row by it. Each AddText fills the next
    // column of that row.
    const int row = model.AppendRow();
    model.SetCaption(row, caption);
    for (const QString& text : texts) {
        model.AddText(row, text);
    }
    return row;
}

// The texts of columns 1 and on, up to the model's last column and one beyond.
QStringList TextsOf(const ListRowsModel& model, int row)
{
    QStringList texts;
    // Column 0 holds the caption, so texts start at column 1.
    for (int column = 1; column <= model.columnCount(); ++column) {
        texts.append(model.Text(row, column));
    }
    return texts;
}

// The texts, padded with empty ones to the model's last column and one beyond.
QStringList Padded(QStringList texts, const ListRowsModel& model)
{
    // Pads to columnCount entries, the same number TextsOf reads.
    while (texts.size() < model.columnCount()) {
        texts.append(QString());
    }
    return texts;
}

// A text that reads differently when any of its characters is lost or shifted.
QString Long(qsizetype length)
{
    QString text;
    for (qsizetype k = 0; k < length; ++k) {
        text.append(QChar(static_cast<char16_t>(k % 7)));
    }
    return text;
}

struct TextsCase {
    const char* name;
    QStringList texts;
};

} // namespace

TEST(ListRowsModel, KeepsEveryTextWhateverItsCharactersAndLength)
{
    // U+1F600 lies outside the 16-bit range, so it takes two UTF-16 units; pair[0] and pair[1] are
    // its lone halves.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const TextsCase cases[] = {
        {"no texts", {}},
        {"empty texts around others", {"", "a", QString(), ""}},
        {"characters a separator could be",
         {QString(QChar(0)), QStringLiteral("\x01\x02|\t\n;,"),
          QString(QChar(0xFFFF)) + QChar(0xFFFE), QString(2, QChar(0))}},
        {"surrogate pairs and lone halves",
         {pair + "x" + pair, QString(pair[0]), QString(pair[1]), pair}},
        {"texts longer than a 16-bit length",
         {Long(65535), Long(65536), "between", Long(70000), Long(131071)}},
    };
    for (const TextsCase& textsCase : cases) {
        SCOPED_TRACE(textsCase.name);
        ListRowsModel model;
        // The caption column plus one per text, so every text has a column.
        model.SetTitles(Titles(static_cast<int>(textsCase.texts.size()) + 1));
        // The second row is filled after the first, in the room the first one took.
        QStringList reversed = textsCase.texts;
        std::reverse(reversed.begin(), reversed.end());
        AppendRow(model, "/first", textsCase.texts);
        AppendRow(model, "/second", reversed);
        model.ShowStoredRows();

        // With no texts this is 1, the caption column alone.
        EXPECT_EQ(model.columnCount(), textsCase.texts.size() + 1);
        EXPECT_EQ(TextsOf(model, 0), Padded(textsCase.texts, model));
        EXPECT_EQ(TextsOf(model, 1), Padded(reversed, model));
        for (int column = 1; column <= textsCase.texts.size(); ++column) {
            const QString& text = textsCase.texts[column - 1];
            // An empty text, null or not, reads as an invalid QVariant in the display role.
            EXPECT_EQ(model.data(model.index(0, column), Qt::DisplayRole),
                      text.isEmpty() ? QVariant() : QVariant(text));
        }
        EXPECT_EQ(model.Text(0, 0), QStringLiteral("/first"));
        // Columns and rows outside the model read as empty text.
        EXPECT_EQ(model.Text(0, 99), QString());
        EXPECT_EQ(model.Text(0, -1), QString());
        EXPECT_EQ(model.Text(2, 1), QString());
    }
}

TEST(ListRowsModel, FewerTitlesCutTheTextsBeyondThemAndLaterTextsFollowTheKeptOnes)
{
    ListRowsModel model;
    model.SetTitles(Titles(5));
    AppendRow(model, "/a", {"1", "2", "3", "4"});
    AppendRow(model, "/b", {"only"});
    AppendRow(model, "/c", {});

    // Three titles leave columns 1 and 2, so rows keep at most two texts; "3" and "4" are gone.
    model.SetTitles(Titles(3));
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(TextsOf(model, 0), QStringList({"1", "2", ""}));
    EXPECT_EQ(TextsOf(model, 1), QStringList({"only", "", ""}));
    EXPECT_EQ(TextsOf(model, 2), QStringList({"", "", ""}));

    // New texts follow the kept ones. Row 0 now has three texts, which needs four columns.
    model.AddText(0, "new");
    model.AddText(1, "second");
    model.AddText(2, "first");
    EXPECT_EQ(model.columnCount(), 4) << "the row of three texts widens the list again";
    EXPECT_EQ(TextsOf(model, 0), QStringList({"1", "2", "new", ""}));
    EXPECT_EQ(TextsOf(model, 1), QStringList({"only", "second", "", ""}));
    EXPECT_EQ(TextsOf(model, 2), QStringList({"first", "", "", ""}));

    // No titles leave no columns and drop every text. A single AddText then needs two columns: the
    // caption and the text.
    model.SetTitles({});
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.Text(0, 1), QString());
    model.AddText(0, "again");
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(TextsOf(model, 0), QStringList({"again", ""}));
}

TEST(ListRowsModel, AFullerRowWidensEveryRowAndTheOthersShowNothingThere)
{
    ListRowsModel model;
    model.SetTitles(Titles(2));
    AppendRow(model, "/a", {"a"});
    model.ShowStoredRows();
    // The spy starts after the first row is shown, so it counts only the widening that row /b
    // causes.
    const QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);

    AppendRow(model, "/b", {"b", "c", "d"});
    model.ShowStoredRows();

    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(inserted.count(), 2) << "one column for each text beyond the last column";
    EXPECT_EQ(TextsOf(model, 0), QStringList({"a", "", "", ""}));
    EXPECT_EQ(TextsOf(model, 1), QStringList({"b", "c", "d", ""}));
    EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole), QVariant());
    EXPECT_EQ(model.data(model.index(1, 3), Qt::DisplayRole), QVariant(QStringLiteral("d")));
}

TEST(ListRowsModel, RemovingRowsKeepsTheTextsOfTheOthers)
{
    ListRowsModel model;
    model.SetTitles(Titles(3));
    for (int row = 0; row < 5; ++row) {
        const QString name = QString::number(row);
        // The second text has row-many NUL characters before the number; row 0 has none.
        AppendRow(model, "/" + name.toStdString(), {name + "a", QString(row, QChar(0)) + name});
    }
    model.ShowStoredRows();

    // Indices of shown rows. Rows 0, 2 and 4 stay and become 0, 1 and 2.
    model.RemoveShownRows({1, 3});
    ASSERT_EQ(model.Rows(), 3);
    EXPECT_EQ(TextsOf(model, 0), QStringList({"0a", "0", ""}));
    EXPECT_EQ(TextsOf(model, 1), QStringList({"2a", QString(2, QChar(0)) + "2", ""}));
    EXPECT_EQ(TextsOf(model, 2), QStringList({"4a", QString(4, QChar(0)) + "4", ""}));

    model.RemoveEveryRow();
    EXPECT_EQ(model.Rows(), 0);
    AppendRow(model, "/new", {"x"});
    // The rows taken out are freed in the passes of the event loop that follow.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::processEvents();
    }
    // After RemoveEveryRow the new row is row 0 and holds only its own text.
    ASSERT_EQ(model.Rows(), 1);
    EXPECT_EQ(TextsOf(model, 0), QStringList({"x", "", ""}));
}

// Random titles, rows, texts and removals against the plain form: every row a list of texts.
TEST(ListRowsModel, AnswersAsAListOfTextsPerRowThroughRandomChanges)
{
    // A fixed seed makes a failing step repeat on the next run.
    std::mt19937 random(20261213);
    const auto below = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    const auto randomText = [&] {
        QString text;
        // One text in ten is 65536 to 65538 characters long, past 16 bits; the others are 0 to 5.
        const int length = below(10) == 0 ? 65536 + below(3) : below(6);
        for (int k = 0; k < length; ++k) {
            // The picks include NUL, a bar, both surrogate halves in random order (lone and
            // paired) and 0xFFFF.
            const char16_t picks[] = {0, 1, 2, u'a', u'|', 0xD83D, 0xDE00, 0xFFFF};
            text.append(QChar(picks[below(8)]));
        }
        return text;
    };

    ListRowsModel model;
    std::vector<QStringList> plain;
    int columns = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        switch (below(6)) {
        case 0: {
            const int titles = below(6);
            model.SetTitles(Titles(titles));
            // The model keeps titles - 1 texts per row when titles shrink, so three titles leave
            // two texts and none leave none. The plain form cuts the same.
            if (titles < columns) {
                for (QStringList& texts : plain) {
                    texts = texts.mid(0, std::max(titles - 1, 0));
                }
            }
            // The column count follows the titles before the rows widen it again below.
            columns = titles;
            break;
        }
        case 1:
        case 2: {
            QStringList texts;
            for (int k = below(5); k > 0; --k) {
                texts.append(randomText());
            }
            AppendRow(model, "/r", texts);
            plain.push_back(texts);
            break;
        }
        case 3:
            if (!plain.empty()) {
                const int row = below(static_cast<int>(plain.size()));
                const QString text = randomText();
                model.AddText(row, text);
                plain[static_cast<std::size_t>(row)].append(text);
            }
            break;
        case 4: {
            // Rows are shown first, as in the other tests before RemoveShownRows.
            model.ShowStoredRows();
            std::vector<int> removed;
            std::vector<QStringList> kept;
            for (int row = 0; row < static_cast<int>(plain.size()); ++row) {
                // About one row in three is removed; the indices go in ascending order.
                if (below(3) == 0) {
                    removed.push_back(row);
                } else {
                    kept.push_back(plain[static_cast<std::size_t>(row)]);
                }
            }
            model.RemoveShownRows(removed);
            plain = kept;
            break;
        }
        default:
            // One in four of these steps clears every row.
            if (below(4) == 0) {
                model.ShowStoredRows();
                model.RemoveEveryRow();
                plain.clear();
            }
            break;
        }
        // A row widens the list to one column beyond its last text.
        for (const QStringList& texts : plain) {
            // A row with no texts widens nothing; a row of n texts needs n + 1 columns.
            if (!texts.isEmpty()) {
                columns = std::max(columns, static_cast<int>(texts.size()) + 1);
            }
        }
        ASSERT_EQ(model.Rows(), static_cast<int>(plain.size()));
        ASSERT_EQ(model.columnCount(), columns);
        for (int row = 0; row < model.Rows(); ++row) {
            ASSERT_EQ(TextsOf(model, row), Padded(plain[static_cast<std::size_t>(row)], model))
                << "row " << row;
        }
    }
}
