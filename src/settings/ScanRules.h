#pragma once

// The scan window's lists and the corrections its showing makes to a scan record.
//
// Lists are numbered as the window's list array (list i is Combo1(i)). The revert lists: the
// master list holds eight items, whose position is the stored RevertCH; the list the user sees
// offers those of them that the chosen priority mode allows.

#include <QStringList>
#include <vector>

#include "datamodel/ModDataDefine.h"

// The items of a list whose items do not depend on the data: scan mode (0), priority mode (1),
// look-back times (7, 8), resume times (9, 10), scan type (11), wait time (12); an empty list for
// any other number.
QStringList GetScanListItems(int list);
// The revert master list, positions 0..7.
QStringList GetScanRevertMasterItems();
// The master positions the revert list offers at a priority-mode position (0..3), in order; none
// for any other position (no choice).
std::vector<int> GetScanRevertOffered(int priorityPos);
// The master position the revert list chooses after the priority mode changes to priorityPos: the
// item at revertCH (item 0 when revertCH is above 7) when the mode offers it, else the mode's
// first item (0); -1 when the mode offers nothing.
int ScanRevertChosen(int revertCH, int priorityPos);
// The priority channel lists: the memory channels of the table by their numbers ("1" for
// channel 1), ascending.
QStringList GetScanPriorityCHItems();

// What opening the window writes straight back to the master: ScanEntryTone above 1 becomes 0 and
// RevertCH the revert item chosen for the priority mode shown.
ScanData ScanOpenCorrected(const ScanData& scan);
// The record as the window shows it, which OK stores when nothing is touched: beyond the opening's
// corrections every list value outside its list becomes its first item (scan mode, priority mode,
// look-back, resume times and scan type 0, a WaitTime outside 2..255 becomes 2), and a priority
// channel that is not among priorityItems becomes the first of them, or channel 1 (stored 0) when
// there is none. The priority groups are carried unchanged.
ScanData ScanShownCorrected(const ScanData& scan, const QStringList& priorityItems);
