#pragma once

// The five-tone settings as the dialog shows them, without the dialog: the items of its lists,
// the mapping between list positions and stored values, the repairs made when a record is
// shown, the values of every control (Tone5Form) and the moves between record and controls,
// the commit of one encode-grid cell, and the commit of the whole record into the master.
//
// The dialog keeps its own copy of the decode time (AllData.Tone5DecodeTime lies outside the
// settings record): it is read from the master when the dialog loads and written back only by
// a successful OK, together with the record.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "datamodel/ModDataDefine.h"

// The settings lists Combo1(1) to Combo1(12) of the dialog, by their control index.
enum Tone5List {
    kListStandard = 1,
    kListDecodeResponse = 2,
    kListTonePeriod = 3,
    kListPreSendDelay = 4,
    kListResetTime = 5,
    kListPostSendDelay = 6,
    kListSuspendTime = 7,
    kListFirstDigitDelay = 8,
    kListPauseTime = 9,
    kListPauseCode = 10,
    kListDecodeTime = 11,
    kListFirstCodeDelay = 12,
};
inline constexpr int kFirstTone5List = kListStandard;
inline constexpr int kLastTone5List = kListFirstCodeDelay;

inline constexpr int kEncodeEntries = 100;  // grid rows 1..100
inline constexpr int kTonePeriodDefault = 70;

// The items of settings list Combo1(index), in order. Lists 7 and 10 begin with language text
// 1755 (off); list 2 holds OPTION texts 60057 to 60059.
QStringList Tone5ListItems(int index);
// The tone-period lists: "30" to "100".
QStringList TonePeriodItems();
// The decode-response texts OPTION 60057, 60058, 60059.
QStringList DecodeResponseItems();
// The decode-function texts OPTION 60098, 60075, 60074, 60069, 60093, 60082, 60099, 60100.
QStringList DecodeFunctionItems();

// The position list index shows for a stored value. A value no item stands for shows the
// first item, except for the standard and the decode response, which show no item (-1) and keep
// their value.
int Tone5ListPosition(int index, int value);
// The value a chosen position stores; no item chosen (-1) keeps the stored value.
int Tone5ListValue(int index, int position, int stored);

// The position of a tone period in a period list; "70" for a period outside 30..100.
int TonePeriodPosition(int period);

// The repairs showing a record makes in it: own tone period outside 30..100 -> 70, a suspend
// time of 4 or less -> 0; every encode entry: a length above 40 -> the length of the code there
// (Tone5CodeLength), a standard above 15 -> 0, a period outside 30..100 -> 70; both PTT-ID codes:
// the same length and standard repairs.
void Repair5ToneForShow(Tone5Data& record);

// One row of the encode-list grid, columns 1 to 5.
struct Tone5GridRow {
    QString kind;      // 1: special-call kind (message caption, "PTTID", "ANI"), "" for a plain code
    QString code;      // 2
    QString standard;  // 3: standard name ("" for a standard no list item names)
    QString period;    // 4
    QString name;      // 5: the name in the system's code page (RecordText), trimmed

    bool IsSpecial() const { return !kind.isEmpty(); }
    bool operator==(const Tone5GridRow&) const = default;
};

// Every control of the dialog that shows the record, as plain values. List positions count from
// 0; -1 = no item selected (see Tone5ListPosition).
struct Tone5Form {
    QString selfId;                      // own-ID box, at most 5 characters
    std::array<int, 13> lists{};         // Combo1(1..12) at their index; [0] unused
    bool sideTone = false;               // side-tone check box
    std::array<QString, 2> pttCode;      // PTT-ID begin / end code boxes, at most 24 characters
    std::array<int, 2> pttStandard{};    // their standard lists
    std::array<int, 2> pttPeriod{};      // their period lists
    std::array<Tone5GridRow, 100> rows;  // grid rows 1..100 at 0..99

    bool operator==(const Tone5Form&) const = default;
};

// Repairs the record (Repair5ToneForShow) and gives what the controls show of it and of the
// decode time.
Tone5Form Show5ToneForm(Tone5Data& record, uint8_t decodeTime);
// Stores the controls into the record and the decode time: the settings, both PTT-ID codes
// (brought into stored form) and, for every encode entry, the code brought up to date with the
// own ID and into stored form, its length, and standard, period and name from the grid (a name
// in the system's code page; one the grid still shows as loaded keeps its bytes, KeepsRecordBytes).
// The entries' empty flags are not changed.
void Save5ToneForm(const Tone5Form& form, Tone5Data& record, uint8_t& decodeTime);

// An own ID accepted in the own-ID box: stores the controls with it, moves the codes that carry
// the previous own ID to the new one (UpdateSelfIDCode) and shows the record again in form.
// Returns the previous own ID.
QString Accept5ToneOwnId(Tone5Form& form, Tone5Data& record, uint8_t& decodeTime);

// Commits the text of a grid cell editor into the entry and the row: column 2 the code (stored
// form for ownId, with its length and empty flag), 3 the standard name (a period cell still empty
// becomes "70"), 4 the period, 5 the name (as Save5ToneForm stores it). Other columns change
// nothing.
void Commit5ToneGridCell(Tone5Code& entry, Tone5GridRow& row, int col, const QString& text,
                         const QString& ownId);

// A standard the user picks in the grid's standard editor: the entry and the row's period cell
// take its default period.
void Apply5ToneStandardPeriod(Tone5Code& entry, Tone5GridRow& row, const QString& standard);

// What entering grid cell (row, col) does while the editor of (curRow, curCol) is open:
// Stay: nothing (the same cell, or the code cell of a special row, whose code cannot be typed
// over); CommitOnly: the open editor is committed and stays where it is (a standard, period or
// name cell of a row without a code, except a PTT-ID row); CommitAndMove: the open editor is
// committed and hidden and the new cell's editor opens.
enum class GridEnterAction { Stay, CommitOnly, CommitAndMove };
GridEnterAction Tone5GridEnter(int row, int col, int curRow, int curCol, const Tone5GridRow& cells);

// OK's commit: the whole settings record and the decode time go into the master; every
// channel's signalling entry and the alarm's five-tone entry are repaired against the new lists.
void Commit5ToneSettings(const SetData& work, uint8_t decodeTime);
