#pragma once

#include <QString>

// The visible signature's text is set in Helvetica, one of the standard PDF
// fonts every reader carries, so that no font file goes into the signed copy.
// The signing library takes the font for the signature's appearance from the
// form's default resources when it finds there a font under a name of its own
// kind ("popplerfont…") whose base font is "Helvetica " (family and style
// joined by a space, the style empty); otherwise it embeds a whole system
// font, about half a megabyte, in every signed file.
//
// Writes `output`: the PDF file `input` whose form's default resources hold
// that font (Type 1, WinAnsi encoding, not embedded, with its widths and
// font descriptor), the form made when the document has none.  A signer's
// name with characters outside WinAnsi still makes the signing library add
// a system font for them.  Throws an AppError when the input cannot be read
// or the output written; the input is never changed.
void addSignatureFont(const QString& input, const QString& output);
