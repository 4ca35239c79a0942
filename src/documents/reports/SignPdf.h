#pragma once

#include <QString>

// Signs a PDF file through the signing routine (signPdfOrRefuse,
// documents/SignatureChoice.h) and gives its answer (0 signed, 1 not); a
// certificate out of its validity is refused in a "Firma digital" box that
// gives its dates.
int signPdf(const QString& certificate, const QString& signer, const QString& company,
            const QString& town, const QString& path);
