#pragma once

#include <QString>
#include <QStringList>
#include <span>

#include "slip/slip_record.h"

namespace zelvora {

// The most lines a multi-line field keeps: a document stores no more (a hand-edited count must
// not make a load run for ever), and an import takes no more.
inline constexpr int kMaxFieldLines = 10000;

// What kind of control edits a slip field, and so how its value is held.
enum class SlipFieldKind {
    Line,    // one line of text (QString)
    Lines,   // several lines of text (QStringList)
    Flag,    // a switch (bool)
    Choice,  // an entry of a fixed list, by index, -1 for none (int)
    Font,    // a font face name, empty for none (QString)
    Size,    // a spin field's number (int): a size in points or the shift in 0.1 mm
};

// One field of the slip, described once for everything that walks the fields: the settings
// files, the JSON of the command line, the text export and the batch columns.
struct SlipField {
    const char* name;  // the control's objectName, the member's and the JSON field's name
    SlipFieldKind kind;
    const char* section;  // INI section
    const char* key;      // INI key; for Lines the key of the line count
    const char* absent;   // value read when the key is absent (UTF-8; flags "0"/"1");
                          // nullptr keeps the value held before reading
    int typingLimit;      // characters the keyboard may enter, 0 for no limit
    const char* label;    // Japanese label (UTF-8) for lists and column headings
    const QStringList* entries = nullptr;  // Choice: the list's entries
    const char* copySection = nullptr;     // also written at the end of this section, never read
    // A field that a rows file of many slips may set: the short Japanese heading of its column
    // (UTF-8), nullptr for the fields every slip of a batch takes from the document.
    const char* columnLabel = nullptr;

    // The member holding the value; exactly the one matching kind is set.
    QString SlipRecord::*text = nullptr;
    QStringList SlipRecord::*lines = nullptr;
    bool SlipRecord::*flag = nullptr;
    int SlipRecord::*choice = nullptr;
    int SlipRecord::*number = nullptr;
    // Size: what a text that is no number gives (the size the slip has always been printed in
    // then, or no shift).
    int fallback = 0;

    QString Name() const { return QString::fromLatin1(name); }
    QString Section() const { return QString::fromLatin1(section); }
    QString Key() const { return QString::fromLatin1(key); }
    QString Label() const { return QString::fromUtf8(label); }
    QString ColumnLabel() const { return QString::fromUtf8(columnLabel); }

    // The value as one text: flags "1"/"0", choices their index, lines joined with line feeds.
    QString Text(const SlipRecord& slip) const;
    // Sets the value from such a text; a flag, choice or size that is no integer becomes 0 / -1 /
    // its fallback.
    void SetText(SlipRecord& slip, const QString& value) const;
    // The value as lines: a Lines field's lines, any other field's text as one line.
    QStringList Lines(const SlipRecord& slip) const;
    void SetLines(SlipRecord& slip, const QStringList& value) const;
};

// Every field of the slip, in the order a settings file stores them.
std::span<const SlipField> SlipFields();

// The field named name (as its control), or nullptr.
const SlipField* FindSlipField(const QString& name);

}  // namespace zelvora
