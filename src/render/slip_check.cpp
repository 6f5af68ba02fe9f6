#include "render/slip_check.h"

#include <QImage>
#include <algorithm>
#include <array>

#include "platform/canvas.h"
#include "platform/text_measurer.h"
#include "render/digit_fields.h"
#include "render/slip_renderer.h"
#include "slip/slip_fields.h"
#include "slip/slip_record.h"

namespace zelvora {

namespace {

constexpr int kPostalCodeBoxes = 7;

// An item a print switch turns on and off, and the fields it prints.
struct SwitchedItem {
    bool SlipRecord::*flag;
    const char16_t* name;  // as a problem names it
    std::array<const char*, 4> fields;
};

// The transfer and the recipient block are never printed together (the form keeps them apart).
const SwitchedItem kSwitchedItems[] = {
    {&SlipRecord::CheckBox1, u"振替先", {"Ekouza1", "Ekouza2", "Ekouza3", "Ekanyu"}},
    {&SlipRecord::CheckBox4, u"受取人", {"Ezip", "Maddres", "Ename"}},
    {&SlipRecord::CheckBox2, u"金額", {"SEkingaku"}},
    {&SlipRecord::CheckBox3, u"通信欄", {"MemoTsuushin"}},
    {&SlipRecord::SBhikae, u"控え", {"Eseikyu"}},
};

// Field names are looked up for every field of every slip checked: a QString or the table's own
// Latin-1 name, compared where it is and never made a string.
template <typename Name>
bool IsNamed(const Name& field, const char* name) {
    return field == QLatin1StringView(name);
}

template <typename Name>
const SwitchedItem* ItemOf(const Name& field) {
    for (const SwitchedItem& item : kSwitchedItems) {
        for (const char* name : item.fields) {
            if (name != nullptr && IsNamed(field, name)) {
                return &item;
            }
        }
    }
    return nullptr;
}

template <typename Name>
const DigitField* DigitFieldOf(const Name& field) {
    for (const DigitField& digit : DigitFields()) {
        if (IsNamed(field, digit.name)) {
            return &digit;
        }
    }
    return nullptr;
}

// What the user calls the checked fields that are not digit fields.
const std::pair<const char*, const char16_t*> kTextLabels[] = {
    {"Ekanyu", u"加入者名"},     {"Eseikyu", u"請求日付"}, {"CheckBox5", u"摘要"},
    {"MemoTsuushin", u"通信文"}, {"Ezip", u"郵便番号"},    {"Maddres", u"住所"},
    {"Ename", u"名前"},
};

template <typename Name>
const char16_t* LabelTextOf(const Name& field) {
    if (const DigitField* digit = DigitFieldOf(field)) {
        return digit->label;
    }
    for (const auto& [name, label] : kTextLabels) {
        if (IsNamed(field, name)) {
            return label;
        }
    }
    return nullptr;
}

template <typename Name>
QString LabelOf(const Name& field) {
    const char16_t* label = LabelTextOf(field);
    return label != nullptr ? QString::fromUtf16(label) : QString();
}

// Whether the field is checked at all: printed on this slip, and something that can go wrong.
bool IsChecked(const SlipRecord& slip, const SlipField& field) {
    if (LabelTextOf(QLatin1StringView(field.name)) == nullptr) {
        return false;
    }
    if (field.flag == &SlipRecord::CheckBox5) {
        return slip.SBhikae && slip.CheckBox5;  // the summary, on the stub only
    }
    if (const SwitchedItem* item = ItemOf(QLatin1StringView(field.name))) {
        return slip.*item->flag;
    }
    return true;  // the payout number, whenever it holds anything
}

// A text the renderer laid out in a box, as the check saw it.
struct BoxedText {
    QString text;
    int pointSize = 0;
    bool overflows = false;
};

// Measures what the renderer draws with the fonts and the layout of every real canvas, and draws
// nothing. Tab stops are measured as on an image, as the check always measured them.
class CheckCanvas : public Canvas {
  public:
    explicit CheckCanvas(int fontResolution)
        : device_(1, 1, QImage::Format_RGB32), measurer_(&device_), resolution_(fontResolution) {
        ApplyFont();
    }

    const std::vector<BoxedText>& boxes() const { return boxes_; }
    bool drewNothing() const { return !drew_; }

    void SetFontResolution(int pixelsPerInch) override {
        resolution_ = pixelsPerInch;
        ApplyFont();
    }
    int FontResolution() const override { return resolution_; }
    void SetFont(const QString& face, int pointSize) override {
        face_ = face;
        pointSize_ = pointSize;
        ApplyFont();
    }
    QString FontFace() const override { return face_; }
    int FontPointSize() const override { return pointSize_; }
    QSize TextExtent(const QString& text) override {
        return {measurer_.Width(text), measurer_.Facts().height};
    }

    void TextOut(int /*x*/, int /*y*/, const QString& text) override {
        drew_ = drew_ || VisibleCharacters(text) > 0;
    }

    void DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) override {
        const QVector<PlacedLine> lines = measurer_.LayOut(rect, text, layout);
        qsizetype shown = 0;
        bool tooWide = false;
        for (const PlacedLine& line : lines) {
            shown += VisibleCharacters(line.text);
            tooWide = tooWide || measurer_.Width(line.text) > rect.width();
        }
        drew_ = drew_ || shown > 0;
        // A line cut at the box's sides, or lines below it that are never drawn.
        boxes_.push_back({text, FontPointSize(), tooWide || shown < VisibleCharacters(text)});
    }

    void SetPenColor(const QColor& /*color*/) override {}
    void SetClearBrush() override {}
    void Rectangle(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) override {}
    void Line(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) override {}
    void SetClipRect(const QRect& /*rect*/) override {}

  private:
    static qsizetype VisibleCharacters(const QString& text) {
        return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
    }

    void ApplyFont() { measurer_.SetFont({face_, pointSize_, resolution_}); }

    QImage device_;
    TextMeasurer measurer_;
    int resolution_;
    QString face_;
    int pointSize_ = 10;
    std::vector<BoxedText> boxes_;
    bool drew_ = false;
};

// The text the renderer lays out in a box for each boxed field it draws, in the order it draws
// them.
std::vector<std::pair<QString, QString>> BoxedFieldTexts(const SlipRecord& slip) {
    std::vector<std::pair<QString, QString>> texts = {
        {QStringLiteral("Ekanyu"),
         slip.Ekanyu.size() == 1 ? slip.Ekanyu.first() : TextOf(slip.Ekanyu)},
        {QStringLiteral("Maddres"), TextOf(slip.Maddres)},
        {QStringLiteral("Ename"), slip.Ename},
        {QStringLiteral("MemoTsuushin"), TextOf(slip.MemoTsuushin)},
        {QStringLiteral("Eseikyu"), slip.Eseikyu},
        {QStringLiteral("CheckBox5"), StubSummaryText(slip)},
    };
    // A field left off may hold the same text as one that is drawn.
    std::erase_if(texts,
                  [&](const auto& text) { return !IsChecked(slip, *FindSlipField(text.first)); });
    return texts;
}

// The problems of the boxes the renderer drew, by field name.
std::vector<SlipProblem> BoxProblems(const SlipRecord& slip, const std::vector<BoxedText>& boxes) {
    std::vector<std::pair<QString, QString>> candidates = BoxedFieldTexts(slip);
    std::vector<SlipProblem> problems;
    for (const BoxedText& box : boxes) {
        const auto drawn = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const auto& c) { return c.second == box.text; });
        QString field;
        if (drawn != candidates.end()) {
            field = drawn->first;
            candidates.erase(drawn);  // the same text in two boxes is told apart by the order
        }
        if (box.overflows) {
            problems.push_back({field, field.isEmpty() ? QStringLiteral("用紙") : LabelOf(field),
                                QStringLiteral("枠に収まりません（%1 pt）").arg(box.pointSize)});
        }
    }
    return problems;
}

QString ReplacementProblem(const SlipField& field, const SlipRecord& slip) {
    const QStringList lines = field.Lines(slip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QChar::ReplacementCharacter)) {
            const QString what = QStringLiteral("読めない文字（�）があります");
            // A field of many lines says which line to mend.
            return field.kind == SlipFieldKind::Lines
                       ? QStringLiteral("%1 行目に").arg(i + 1) + what
                       : what;
        }
    }
    return {};
}

// A problem of a field's value, and whether it refuses the slip.
struct ValueProblem {
    QString text;
    bool refused = false;
};

void AddDigitProblems(const DigitField& digit, const SlipRecord& slip,
                      std::vector<ValueProblem>& problems) {
    const QString& text = slip.*digit.text;
    const bool digitsOnly = IsHalfWidthDigits(text);
    if (!digitsOnly) {
        problems.push_back({QString::fromUtf16(kNotDigitsProblem)});
    }
    // The boxes take the first characters: a longer number would print as another amount or
    // account, so it is never printed.
    if (const qsizetype length = DigitFieldCharacters(text).size(); length > digit.boxes) {
        problems.push_back({QStringLiteral("%1 桁の枠に %2 %3あります")
                                .arg(digit.boxes)
                                .arg(length)
                                .arg(digitsOnly ? QStringLiteral("桁") : QStringLiteral("文字")),
                            true});
    }
}

bool IsPostalCode(const QString& zip) {
    const QString boxes = CleanPostalCode(zip);
    return boxes.size() == kPostalCodeBoxes && IsHalfWidthDigits(boxes);
}

// The problems of one field's value, whatever it is drawn in.
std::vector<ValueProblem> ValueProblems(const SlipField& field, const SlipRecord& slip) {
    std::vector<ValueProblem> problems;
    if (field.kind != SlipFieldKind::Line && field.kind != SlipFieldKind::Lines) {
        return problems;
    }
    if (const QString unreadable = ReplacementProblem(field, slip); !unreadable.isEmpty()) {
        return {
            ValueProblem{unreadable}};  // what else is wrong shows once the stray byte is mended
    }
    if (const DigitField* digit = DigitFieldOf(QLatin1StringView(field.name))) {
        AddDigitProblems(*digit, slip, problems);
    } else if (field.text == &SlipRecord::Ezip && !slip.Ezip.isEmpty() &&
               !IsPostalCode(slip.Ezip)) {
        problems.push_back({QStringLiteral("7 桁の数字ではありません")});
    }
    return problems;
}

}  // namespace

std::vector<SlipProblem> CheckSlip(const SlipRecord& slip, const PrintPositions& positions,
                                   const PrintGeometry& geometry) {
    CheckCanvas canvas(geometry.metrics().dpiY);
    DrawSlipData(slip, positions, geometry, canvas);
    const std::vector<SlipProblem> boxProblems = BoxProblems(slip, canvas.boxes());

    std::vector<SlipProblem> problems;
    for (const SlipField& field : SlipFields()) {
        if (!IsChecked(slip, field)) {
            continue;
        }
        for (const ValueProblem& problem : ValueProblems(field, slip)) {
            problems.push_back(
                {field.Name(), LabelOf(field.Name()), problem.text, problem.refused});
        }
        for (const SlipProblem& box : boxProblems) {
            if (box.field == QLatin1StringView(field.name)) {
                problems.push_back(box);
            }
        }
    }
    for (const SlipProblem& box : boxProblems) {
        if (box.field.isEmpty()) {
            problems.push_back(box);  // a box the check cannot tell the field of
        }
    }
    if (canvas.drewNothing()) {
        problems.push_back(
            {QString(), QStringLiteral("用紙"), QStringLiteral("印刷する項目がありません")});
    } else if (slip.CheckBox2 && !slip.SEkingaku.trimmed().isEmpty() && !slip.CheckBox1 &&
               !slip.CheckBox4) {
        // An amount without a payee is money nobody can be paid.
        problems.push_back(
            {QString(), QStringLiteral("用紙"), QStringLiteral("振替先も受取人も印刷されません")});
    }
    return problems;
}

std::vector<SlipProblem> ColumnsThatWillNotPrint(const SlipRecord& document,
                                                 const std::vector<const SlipField*>& columns) {
    std::vector<SlipProblem> problems;
    for (const SlipField* column : columns) {
        const SwitchedItem* item = ItemOf(column->Name());
        if (item != nullptr && !(document.*item->flag)) {
            problems.push_back({column->Name(), column->ColumnLabel(),
                                QStringLiteral("%1を印刷しない設定のため印刷されません")
                                    .arg(QString::fromUtf16(item->name))});
        }
    }
    return problems;
}

SlipRecord WithBlocksTheColumnsFill(SlipRecord document,
                                    const std::vector<const SlipField*>& columns) {
    const auto fills = [&](bool SlipRecord::*flag) {
        return std::any_of(columns.begin(), columns.end(), [&](const SlipField* column) {
            const SwitchedItem* item = ItemOf(column->Name());
            return item != nullptr && item->flag == flag;
        });
    };
    // One of the two blocks that never print together, when the rows fill that one only.
    const bool transfer = fills(&SlipRecord::CheckBox1);
    const bool recipient = fills(&SlipRecord::CheckBox4);
    if (transfer != recipient) {
        document.CheckBox1 = transfer;
        document.CheckBox4 = recipient;
    }
    for (bool SlipRecord::*flag :
         {&SlipRecord::CheckBox2, &SlipRecord::CheckBox3, &SlipRecord::SBhikae}) {
        if (fills(flag)) {
            document.*flag = true;
        }
    }
    return document;
}

QString ProblemText(const SlipProblem& problem) {
    return problem.label + QStringLiteral(": ") + problem.problem;
}

QString ProblemLines(const std::vector<SlipProblem>& problems) {
    QString lines;
    for (const SlipProblem& problem : problems) {
        lines += QStringLiteral("・") + ProblemText(problem) + QLatin1Char('\n');
    }
    return lines;
}

}  // namespace zelvora
