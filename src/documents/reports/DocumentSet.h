#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Produces one stored project's document set through the report windows,
// with the document run (ProjectDocuments.h): a blank folder prints `copies`
// copies of each document on the default printer; a folder receives
// unsigned PDF files and the site-map page.  Failures of the page count, the
// marker or the report lines reach the caller.
void produceDocumentSet(int16_t IdVUV, const QString& carpeta, int16_t copias = 1);

// The PDF file names an unsigned export of the set gives, in order.
QStringList documentSetFileNames(int16_t IdVUV, int sheets);
