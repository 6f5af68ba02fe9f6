#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/text_file.h"

namespace zelvora {

// A value as an INI file writes it: line breaks become blanks and NUL is dropped, so that no
// value can change the file's structure.
QString SingleLine(QString value);

// An INI file with the Windows private-profile conventions: "[section]" and "key=value" lines,
// names matched without regard to case, CR LF line ends, code page 932 text (UTF-8 with a
// byte-order mark when a character has no code page 932 form; read as DecodeUnknownText reads
// any text, since other editors save UTF-8 without one). The whole file is held in memory;
// writes change it in place (existing keys replaced where they stand, new keys appended to their
// section, new sections to the file, nothing removed but by RemoveKeys) and Save() writes it
// atomically once.
class IniFile {
  public:
    // The largest file read, and so the largest file written: a file that could not be read back
    // would lose everything it holds.
    static constexpr qint64 kMaxBytes = kMaxTextFileBytes;

    // Reads path. A missing file is an empty file without an error; a file that cannot be read,
    // is larger than kMaxBytes or is not text is an empty file with loadError() set.
    explicit IniFile(QString path);
    // The file's text as given (for tests and fuzzing); nothing is read from path.
    IniFile(QString path, const QString& text);

    const QString& path() const { return path_; }
    const QString& loadError() const { return loadError_; }

    bool HasKey(const QString& section, const QString& key) const;
    // The line (from 1) of the file that holds the key's value, so that a value that cannot be
    // used can be told by its place; 0 when the key is absent.
    int LineOf(const QString& section, const QString& key) const;

    // Blanks around the value removed; a value wholly in double or single quotes loses them;
    // an absent key gives the default, a present empty value the empty string.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal or "0x"/"0X" and hexadecimal digits, each with an optional sign; anything else (or
    // out of 32-bit range) gives the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any non-zero integer is true; a value that is not an integer gives the default.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // CR and LF in the value are written as blanks so that no value can add lines to the file;
    // NUL is dropped (a file holding one would no longer be read as text). A value that
    // ReadString would change (wholly in quotes, or with blanks around it) is written inside one
    // more pair of double quotes, so that it reads back whole.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // As WriteInteger, but a stored value that already reads as value in decimal ("0300",
    // " +300 ", quoted) stays as it stands, so that writing back what was read changes no byte.
    void WriteNumber(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // Removes every line of the section's keys, the rest kept as they stand.
    void RemoveKeys(const QString& section, const QStringList& keys);

    // Writes the file atomically (temporary file in the same folder, then renamed), creating the
    // user's configuration folder when missing. Throws Error("<path> に書き込めません: <reason>")
    // when it cannot; the file on disk is then unchanged. Refuses the same way, writing nothing,
    // a file whose reading met bytes it could not decode (writing would replace them with
    // U+FFFD for good) and a file that would grow past kMaxBytes.
    void Save() const;

    // The file's text as it would be saved (CR LF line ends), for tests and inspection.
    QString Text() const;

  private:
    // The lines before the first section header, then each section: its header line and the
    // lines up to the next header. Names are looked up through hashes so that reading or writing
    // every key of a file takes linear time; the first section or key of a name counts.
    struct Section {
        QString header;
        QStringList lines;
        QHash<QString, qsizetype> keys;  // case-folded key -> index in lines
        qsizetype lastNonBlank = -1;     // new keys go after it
    };

    void Parse(const QString& text);
    void AppendLine(Section& section, const QString& line);
    const QString* RawLine(const QString& section, const QString& key) const;
    std::optional<QString> RawValue(const QString& section, const QString& key) const;

    QString path_;
    QString loadError_;
    int undecodableLine_ = 0;        // the first line (from 1) read with a U+FFFD for lost bytes
    std::vector<Section> sections_;  // sections_[0] holds the lines before any header
    QHash<QString, qsizetype> sectionIndex_;  // case-folded name -> index in sections_
};

}  // namespace zelvora
