#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Produces one stored project's document set, as a document run does:
// the page total, the print marker, the diagram tables, diagram sheet 1
// (sheets 2 and 3 above 18 and 36 meter rows), the technical report's lines
// (in one transaction) and the technical report, each document numbered on
// from 1.  A blank folder prints `copies` copies of each document on the
// default printer; a folder receives unsigned PDF files.  Failures of the
// page count, the marker or the report lines reach the caller.
void produceDocumentSet(int16_t IdVUV, const QString& carpeta, int16_t copias = 1);

// The PDF file names an unsigned export of the set gives, in order.
QStringList documentSetFileNames(int16_t IdVUV, int sheets);
