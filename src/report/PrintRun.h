#pragma once

// The print run: the sheets of the ticked items in their fixed order, as one document with its
// pages numbered through.

#include "report/PrinterDialogs.h"

class QPrinter;
class QWidget;
class VbPrinter;

// Prints, at 10 points in the printer's default font, the sheets of the items ticked in
// PrintItemFlags in the order channels, function options, DTMF, two-tone, five-tone, communication
// book, identity block, emergency alarm (items 1 and 2 are never printed), and ends the document.
// A failure on the way abandons the document (a PDF file begun is removed), shows
// "PrintSelectedItemsError" and gives false. PrintOK holds the result.
bool PrintReport(VbPrinter& printer);

// The run of the print-item dialog: the printer dialog of the given kind on the printer, then the
// report on the printer chosen there. Cancel in the printer dialog ends the run without a word.
// PrintOK holds the result (false after a cancel or a failure). A PDF file the run makes where none
// stood takes the owner of its folder as every new file does (platform/FileHead.h).
bool PrintSelectedItems(QPrinter& printer, PrinterDialogKind kind, QWidget* parent);
