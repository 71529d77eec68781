#pragma once

// The sheets of the printed report. Each starts at the top of a fresh page, prints its pages
// (title block, heading, lines, footer, page break) and leaves the printer at the top of a fresh
// page. A sheet catches no error: a failure ends the whole report (PrintReport).

class ReportPrinter;

// The channel table as cards, five to a page, in the order of the channel numbers.
void Prt_UHFChannel(ReportPrinter& prn);
// The function options and the emergency alarm, each on one page.
void Prt_Option(ReportPrinter& prn);
void Prt_Alert(ReportPrinter& prn);
// The DTMF settings with their 20 codes, and the two-tone settings with the call list.
void Prt_DTMF(ReportPrinter& prn);
void Prt_2Tone(ReportPrinter& prn);
// The five-tone settings, decode entries, PTT-ID codes and the encode entries that hold a code,
// over as many pages as they need.
void Prt_5Tone(ReportPrinter& prn);
// The communication book: all 128 positions on one page, three groups side by side.
void Prt_CommBook(ReportPrinter& prn);
// The radio's identity block, as the identity viewer shows it.
void Prt_EMG(ReportPrinter& prn);
