#pragma once

#include <QString>
#include <optional>

#include "slip/slip_record.h"
#include "text/text_export.h"

class QWidget;

namespace zelvora::slip_text {

// The File menu's text import and export of the slip, asking for the file through the file
// dialogs (opening in folder). Each throws Error for a file it cannot read or write.

// The slip with the account number and subscriber name of a subscriber text file; nothing when
// the user chose no file. The file is read and checked whole before any field changes.
std::optional<SlipRecord> ImportSubscriber(QWidget* parent, const QString& folder, SlipRecord slip);
// The slip with the postal code and address of a payer text file; nothing when no file was chosen.
std::optional<SlipRecord> ImportPayer(QWidget* parent, const QString& folder, SlipRecord slip);
// Writes the slip as text or CSV into the file the user names, proposed after the subscriber.
void Export(QWidget* parent, const QString& folder, const SlipRecord& slip, ExportFormat format);

}  // namespace zelvora::slip_text
