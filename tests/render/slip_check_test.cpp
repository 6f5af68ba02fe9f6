/*
 * Checks the problems reported for a slip before it is printed, and the warnings about data
 * columns that a document's switches keep off the paper. The slip cases start from one clean
 * record, change a few fields, run the check against the box positions and compare the whole list,
 * so an extra problem fails a case just as a missing one does. The column cases work from a bare
 * record: they ask which columns will not print, let the block switches be set to suit the
 * columns, then ask again. Expected texts are the Japanese messages themselves, including the box
 * count or point size they quote.
 */
#include "render/slip_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "render/print_job.h"
#include "slip/slip_fields.h"

namespace zelvora {
namespace {

// A slip filled in as a user would: account number, subscriber name and amount printed.
SlipRecord CleanSlip() {
    SlipRecord slip;
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("5");
    slip.Ekouza3 = QStringLiteral("1234567");
    slip.Ekanyu = {QStringLiteral("山田商店")};
    // The overflow messages quote this size as "10 pt", and the width sums in the cases below rest
    // on it.
    slip.SEfont5 = 10;
    slip.CheckBox2 = true;
    slip.SEkingaku = QStringLiteral("25800");
    // The payout number has no switch of its own. A case that wants nothing printed must clear it
    // as well as turn the switches off.
    slip.Eharaikouza2 = QStringLiteral("12345");
    return slip;
}

// The recipient block in place of the transfer block.
void PrintRecipient(SlipRecord& slip) {
    // Ekanyu stays filled in but no longer prints. The address and name sizes are left at the
    // record's defaults, which is where the 9 pt and 14 pt in the messages come from.
    slip.CheckBox1 = false;
    slip.CheckBox4 = true;
    slip.Ezip = QStringLiteral("1020072");
    slip.Maddres = {QStringLiteral("東京都千代田区飯田橋1-2-3")};
    slip.Ename = QStringLiteral("山田太郎");
}

// As render checks it: a page of the slip's size at 600 pixels per inch, with the slip's shift.
std::vector<SlipProblem> CheckSlip(const SlipRecord& slip, const PrintPositions& positions) {
    const PrinterCalibration shift = ShiftOf(slip);
    // The qualified name picks the three-argument function under test; this helper has the same
    // name and takes two arguments.
    return zelvora::CheckSlip(
        slip, positions,
        PrintGeometry(SlipPageMetrics(600), shift.leftRight, shift.topBottom, shift.scale));
}

// Counts copies of the whole text, not characters: Repeated("通信", 200) is 400 characters long.
QString Repeated(const QString& text, int times) {
    return text.repeated(times);
}

// One expected problem. An empty field stands for a problem of the slip as a whole. The column
// test puts the column's label, not a message, in the second member.
struct Expected {
    const char* field;
    const char* problem;
};

TEST(SlipCheck, NamesEachProblemOfTheSlipByItsField) {
    const struct {
        const char* what;
        // Applied to a fresh clean slip, so a case states only what differs from it.
        std::function<void(SlipRecord&)> change;
        // Compared in order; an empty list means the slip must pass without a word.
        std::vector<Expected> problems;
    } cases[] = {
        {"a clean slip", [](SlipRecord&) {}, {}},
        {"more digits than boxes",
         [](SlipRecord& s) { s.Ekouza3 = "12345678"; },
         {{"Ekouza3", "7 桁の枠に 8 桁あります"}}},
        {"the payout number's boxes",
         [](SlipRecord& s) { s.Eharaikouza2 = "123456"; },
         {{"Eharaikouza2", "5 桁の枠に 6 桁あります"}}},
        {"blanks around the digits are other characters",
         [](SlipRecord& s) { s.Ekouza3 = " 1234567 "; },
         {{"Ekouza3", "半角数字以外の文字があります"}}},
        {"other characters in a digit field",
         [](SlipRecord& s) { s.Ekouza1 = "0012３"; },
         {{"Ekouza1", "半角数字以外の文字があります"}}},
        {"a character outside the basic plane takes one box",
         [](SlipRecord& s) { s.Ekouza3 = "123456𠀋"; },
         {{"Ekouza3", "半角数字以外の文字があります"}}},
        {"other characters, and too many",
         [](SlipRecord& s) { s.SEkingaku = "１２３４５６７８９０１"; },
         {{"SEkingaku", "半角数字以外の文字があります"},
          {"SEkingaku", "10 桁の枠に 11 文字あります"}}},
        {"an item switched off is not checked",
         [](SlipRecord& s) {
             s.CheckBox2 = false;
             // With the amount switched on these letters would be reported as characters other
             // than digits.
             s.SEkingaku = "abc";
         },
         {}},
        {"a postal code written as people write it",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // The mark and the dash do not count and full-width digits do, which leaves seven
             // digits.
             s.Ezip = "〒１０２－００７２";
         },
         {}},
        {"a postal code of six digits",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // Seven characters but only six digits: the dash must not make up for the missing
             // one.
             s.Ezip = "102-007";
         },
         {{"Ezip", "7 桁の数字ではありません"}}},
        {"a postal code of eight digits",
         [](SlipRecord& s) {
             PrintRecipient(s);
             s.Ezip = "10200721";
         },
         {{"Ezip", "7 桁の数字ではありません"}}},
        {"a postal code with a letter",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // The length is right here, so only a look at the characters themselves finds the
             // problem.
             s.Ezip = "102007A";
         },
         {{"Ezip", "7 桁の数字ではありません"}}},
        {"no postal code",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // An empty code is left blank on the form and is no mistake, unlike one that is too
             // short.
             s.Ezip.clear();
         },
         {}},
        // At 10 pt and 600 pixels per inch a full-width character is 83 pixels wide; the
        // standard name box is 1153 pixels wide: 13 fit, the 14th would be cut.
        {"a name as wide as its box", [](SlipRecord& s) { s.Ekanyu = {Repeated("長", 13)}; }, {}},
        {"one character wider",
         [](SlipRecord& s) { s.Ekanyu = {Repeated("長", 14)}; },
         {{"Ekanyu", "枠に収まりません（10 pt）"}}},
        {"a subscriber name too long for its box at the chosen size",
         [](SlipRecord& s) { s.Ekanyu = {Repeated("長", 20)}; },
         {{"Ekanyu", "枠に収まりません（10 pt）"}}},
        {"automatic sizing fits a long name",
         [](SlipRecord& s) {
             // At 10 pt these would need 20 * 83 = 1660 pixels of the 1153, so the case passes
             // only if the fitted size is measured instead of the chosen one.
             s.Ekanyu = {Repeated("長", 20)};
             s.CheckBoxfont5 = true;
         },
         {}},
        {"automatic sizing cannot fit a name even at the smallest size",
         [](SlipRecord& s) {
             // Sizing stops at 1 pt, a little over 8 pixels a character. 400 of them still need
             // some 3300 pixels, so the name is reported with the size it ended at.
             s.Ekanyu = {Repeated("長", 400)};
             s.CheckBoxfont5 = true;
         },
         {{"Ekanyu", "枠に収まりません（1 pt）"}}},
        {"more name lines than the box holds",
         [](SlipRecord& s) {
             // Here the height is what runs out: four lines of at least 83 pixels need 332, and
             // the standard box is 11 mm high, about 260 pixels.
             s.Ekanyu = {"一", "二", "三", "四"};
         },
         {{"Ekanyu", "枠に収まりません（10 pt）"}}},
        {"an address of more lines than its box holds",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // Six lines at 9 pt take at least 450 pixels, while the 12 mm of the address box are
             // about 283.
             s.Maddres = {"東京都", "千代田区", "飯田橋", "一丁目", "二番", "三号"};
         },
         {{"Maddres", "枠に収まりません（9 pt）"}}},
        {"a recipient name too long",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // Wrapping does not save it: 14 characters fit on a line at 14 pt, so 60 need five
             // lines, and the box is only 10 mm high.
             s.Ename = Repeated("名", 60);
         },
         {{"Ename", "枠に収まりません（14 pt）"}}},
        {"a recipient name cut, the same as the subscriber name left off",
         [](SlipRecord& s) {
             PrintRecipient(s);
             s.Ename = Repeated("名", 60);
             // Both fields now hold the same text but only the recipient's name prints. A problem
             // traced back to its field by the text alone could land on Ekanyu.
             s.Ekanyu = {s.Ename};
         },
         {{"Ename", "枠に収まりません（14 pt）"}}},
        {"a message too long",
         [](SlipRecord& s) {
             s.CheckBox3 = true;
             // About 14 characters fit on a line and 9 lines in the box, so 126 of these 400 at
             // best.
             s.MemoTsuushin = {Repeated("通信", 200)};
         },
         {{"MemoTsuushin", "枠に収まりません（10 pt）"}}},
        {"a request date too long for the stub",
         [](SlipRecord& s) {
             // The request date prints on the stub alone, so without this switch its length would
             // not matter.
             s.SBhikae = true;
             s.Eseikyu = Repeated("令和八年十二月十六日", 3);
         },
         {{"Eseikyu", "枠に収まりません（12 pt）"}}},
        {"a summary too long for the stub",
         [](SlipRecord& s) {
             s.SBhikae = true;
             // The summary is put together from several fields, so its problem is reported under
             // its switch. CheckBox3 stays off, which keeps the same long text from being reported
             // as a message too.
             s.CheckBox5 = true;
             s.MemoTsuushin = {Repeated("摘要", 300)};
         },
         {{"CheckBox5", "枠に収まりません（9 pt）"}}},
        {"a stray byte in a line of the address",
         [](SlipRecord& s) {
             PrintRecipient(s);
             // Lines are counted from 1 in the report. A digit field has a single line, so the
             // next case expects the same message without a line number.
             s.Maddres = {"東京都", "千代田区\uFFFD飯田橋"};
         },
         {{"Maddres", "2 行目に読めない文字（\uFFFD）があります"}}},
        {"a stray byte in a digit field is told once",
         [](SlipRecord& s) { s.Ekouza3 = "12\uFFFD4"; },
         {{"Ekouza3", "読めない文字（\uFFFD）があります"}}},
        {"nothing switched on",
         [](SlipRecord& s) {
             s.CheckBox1 = s.CheckBox2 = false;
             s.Eharaikouza2.clear();
         },
         {{"", "印刷する項目がありません"}}},
        {"items switched on but empty",
         [](SlipRecord& s) {
             // The switches stay on: what counts as something to print is the text, not the
             // switch.
             s.Ekouza1 = s.Ekouza2 = s.Ekouza3 = s.SEkingaku = s.Eharaikouza2 = "";
             s.Ekanyu.clear();
         },
         {{"", "印刷する項目がありません"}}},
        {"an amount printed without either payee block",
         [](SlipRecord& s) { s.CheckBox1 = false; },
         {{"", "振替先も受取人も印刷されません"}}},
        {"an amount with the recipient block alone is paid to the recipient",
         [](SlipRecord& s) { PrintRecipient(s); },
         {}},
        {"no payee block and no amount is no payment",
         [](SlipRecord& s) {
             // The payout number still prints, so the slip is not empty; with no amount on it,
             // nobody has to be named as payee.
             s.CheckBox1 = false;
             s.SEkingaku.clear();
         },
         {}},
        {"several problems in the order of the slip",
         [](SlipRecord& s) {
             // Changed in the reverse of the expected order, to show that the report follows the
             // slip.
             s.SEkingaku = "12345678901";
             s.Ekouza1 = "1234567";
         },
         {{"Ekouza1", "5 桁の枠に 7 桁あります"}, {"SEkingaku", "10 桁の枠に 11 桁あります"}}},
    };
    const PrintPositions positions = PrintPositions::Standard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlipRecord slip = CleanSlip();
        c.change(slip);
        const std::vector<SlipProblem> problems = CheckSlip(slip, positions);
        QStringList found;
        for (const SlipProblem& problem : problems) {
            // Each problem becomes one string, so a failure shows both lists in full, with the
            // mark for a refused slip included.
            found << problem.field + QStringLiteral(" ") + problem.problem +
                         (problem.refused ? QStringLiteral("（印刷しない）") : QString());
        }
        // More characters than boxes, and nothing else, refuses the slip.
        QStringList expected;
        // Whether a problem refuses the slip is read off its message. "10 桁の枠に 11 文字あります" has the
        // phrase and refuses; "7 桁の数字ではありません", for a postal code, lacks it and only warns.
        for (const Expected& e : c.problems) {
            const QString problem = QString::fromUtf8(e.problem);
            expected << QString::fromUtf8(e.field) + QStringLiteral(" ") + problem +
                            (problem.contains(QStringLiteral("桁の枠に"))
                                 ? QStringLiteral("（印刷しない）")
                                 : QString());
        }
        EXPECT_EQ(found, expected);
    }
}

TEST(SlipCheck, LabelsAreWhatTheUserCallsTheField) {
    SlipRecord slip = CleanSlip();
    slip.Ekouza3 = "12345678";
    slip.Ekanyu = {Repeated("長", 20)};
    const std::vector<SlipProblem> problems = CheckSlip(slip, PrintPositions::Standard());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(ProblemText(problems[0]), "口座番号（右）: 7 桁の枠に 8 桁あります");
    EXPECT_EQ(ProblemText(problems[1]), "加入者名: 枠に収まりません（10 pt）");

    // A problem of the whole slip has no field to name, so its label is the form itself, "用紙".
    slip.CheckBox1 = slip.CheckBox2 = false;
    slip.Eharaikouza2.clear();
    // at() throws on an empty list, so a check that finds nothing fails the test instead of
    // reading past the end.
    EXPECT_EQ(ProblemText(CheckSlip(slip, PrintPositions::Standard()).at(0)),
              "用紙: 印刷する項目がありません");
}

TEST(SlipCheck, TextIsMeasuredInTheBoxWhereTheUserPutsIt) {
    SlipRecord slip = CleanSlip();
    // Ten characters take about 830 pixels, well inside the standard 1153.
    slip.Ekanyu = {Repeated("長", 10)};
    PrintPositions positions = PrintPositions::Standard();
    EXPECT_TRUE(CheckSlip(slip, positions).empty());
    // From 878 to 1100 is 22.2 mm, about 524 pixels, room for only six of the ten characters.
    positions.subscriberRight = 1100;  // a box half as wide
    const std::vector<SlipProblem> problems = CheckSlip(slip, positions);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "Ekanyu");
}

// Looks a column up by its field name. ASSERT_NE needs a function returning void, so an unknown
// name is recorded as a failure and the null is still returned.
const SlipField* Column(const char* name) {
    const SlipField* field = FindSlipField(QString::fromLatin1(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

TEST(SlipCheck, ColumnsOfItemsSwitchedOffWillNotPrintUntilTheirBlockIsOn) {
    const struct {
        const char* what;
        std::function<void(SlipRecord&)> document;
        std::vector<const char*> columns;
        std::vector<Expected> notPrinted;  // field and the column's label
        bool fillable;                     // switching blocks makes every column print
    } cases[] = {
        {"account columns on a document printing the recipient",
         [](SlipRecord& d) { d.CheckBox4 = true; },
         {"Ekouza1", "Ekouza3", "Ekanyu", "SEkingaku"},
         {{"Ekouza1", "口座番号1"},
          {"Ekouza3", "口座番号3"},
          {"Ekanyu", "加入者名"},
          {"SEkingaku", "金額"}},
         true},
        {"address columns on a document printing the transfer block",
         [](SlipRecord& d) { d.CheckBox1 = true; },
         {"Ezip", "Maddres", "Ename"},
         {{"Ezip", "郵便番号"}, {"Maddres", "住所"}, {"Ename", "名前"}},
         true},
        {"message and request date switched off",
         [](SlipRecord&) {},
         {"MemoTsuushin", "Eseikyu", "Eharaikouza2", "ComboBox11"},
         {{"MemoTsuushin", "通信欄"}, {"Eseikyu", "請求日付"}},
         true},
        {"columns of the switched on block print",
         [](SlipRecord& d) { d.CheckBox1 = d.CheckBox2 = true; },
         {"Ekouza1", "Ekanyu", "SEkingaku"},
         {},
         true},
        {"columns of both blocks: one of them cannot print",
         [](SlipRecord& d) { d.CheckBox1 = true; },
         {"Ekanyu", "Ename"},
         {{"Ename", "名前"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlipRecord document;
        // The stub starts off, so that a column for the request date has nowhere to print.
        document.SBhikae = false;
        c.document(document);
        std::vector<const SlipField*> columns;
        for (const char* name : c.columns) {
            columns.push_back(Column(name));
        }
        QStringList found;
        for (const SlipProblem& problem : ColumnsThatWillNotPrint(document, columns)) {
            found << problem.field + QStringLiteral(" ") + problem.label;
            // Only the common ending is compared here, as the words before it change with the item
            // switched off.
            EXPECT_TRUE(
                problem.problem.endsWith(QStringLiteral("印刷しない設定のため印刷されません")))
                << problem.problem.toStdString();
        }
        QStringList expected;
        for (const Expected& e : c.notPrinted) {
            expected << QString::fromUtf8(e.field) + QStringLiteral(" ") +
                            QString::fromUtf8(e.problem);
        }
        EXPECT_EQ(found, expected);

        const SlipRecord filled = WithBlocksTheColumnsFill(document, columns);
        // Asked again after the switches are set. Ekanyu and Ename belong to blocks that exclude
        // each other, so one warning must remain there.
        EXPECT_EQ(ColumnsThatWillNotPrint(filled, columns).empty(), c.fillable);
        EXPECT_FALSE(filled.CheckBox1 && filled.CheckBox4);  // never both blocks
        EXPECT_EQ(filled.Ekouza1, document.Ekouza1);         // nothing but the switches
    }
}

TEST(SlipCheck, ColumnWarningsNameTheSwitchedOffItem) {
    SlipRecord document;
    document.CheckBox4 = true;
    const std::vector<SlipProblem> problems =
        ColumnsThatWillNotPrint(document, {Column("Ekouza3")});
    ASSERT_EQ(problems.size(), 1u);
    // The column's label is "口座番号3", while the slip check calls the same field "口座番号（右）"; the two
    // wordings are kept apart.
    EXPECT_EQ(ProblemText(problems[0]), "口座番号3: 振替先を印刷しない設定のため印刷されません");
}

}  // namespace
}  // namespace zelvora
