#pragma once

class QPrinter;
class ReportTemplate;

// Draws the report on a printer (the default printer, the viewer's page
// printer): A4 in the report's orientation, laid out over the whole paper
// (full page), each page `copies` times in a row.
void renderOnPrinter(const ReportTemplate& report, QPrinter& printer, int copies);
