// Draws a report::Report with Qt: pages of the report's orientation, the header (with the page number), title
// and notes on every page, the footer with the print date and time, and the bands flowing over the pages.
#pragma once

#include <string>

#include "platform/report/Report.h"

class QPagedPaintDevice;
class QWidget;

namespace report {

// Draws every page on the device (a printer or a PDF writer), starting on its current page.
void Render(const Report& r, QPagedPaintDevice& device);
// Writes the report as a PDF file (A4, the report's orientation). Raises std::runtime_error when the file
// cannot be written.
void SavePdf(const Report& r, const std::string& path);
// Shows the report in the print preview, from which the user prints it.
void Preview(const Report& r, QWidget* parent);

}  // namespace report
