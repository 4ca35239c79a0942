#pragma once

// The programs speak Spanish whatever the desktop's language: Qt's own texts
// (file dialogs, context menus), dates and numbers.

// Before the QApplication is made: the system locale's dates (those the file
// dialog shows) become Spanish; every other category of the environment is
// kept as it was.
void prepareSpanishLocale();

// After the QApplication is made: the default locale is Spanish (Spain) and
// Qt's Spanish translations are installed.  Calling it again does nothing.
void installSpanishTranslations();
