#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "render/slip_pdf.h"
#include "slip/slip_record.h"

namespace zelvora {

class SlipRows;

// The document's slip, or one slip per row, each as copies pages of the slip's size.
struct SlipPdfJob : SlipPageOptions {
    SlipRecord slip;                     // the document's slip
    const SlipRows* rows = nullptr;      // when set, one slip per row in place of the slip alone
    std::vector<qsizetype> rowsToPrint;  // the rows printed, in this order; empty for all
    QString title;                       // document title of the PDF
    int copies = 1;                      // pages per slip
};

// Pages the job writes: slips times copies.
qint64 PageCount(const SlipPdfJob& job);

// The job's pages, each slip's copies one after the other, in row order. They refer to job,
// which must outlive them.
SlipPages PagesOf(const SlipPdfJob& job);

// Writes the job's pages as one PDF, as WriteSlipPdf does for any pages.
bool WriteSlipPdf(const SlipPdfJob& job, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress = {});

}  // namespace zelvora
