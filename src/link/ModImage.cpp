// The radio image: blank pattern, the order of the area converters, and the adoption of the
// radio's model and band plan after a read.

#include "link/ModImage.h"

#include <algorithm>

#include "datamodel/BandPlans.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModelNames.h"
#include "link/ImageHelpers.h"

namespace {

void Fill(int first, int last, uint8_t value) {
    std::fill(RadioImage.begin() + first, RadioImage.begin() + last + 1, value);
}

}  // namespace

void InitCommBuffer() {
    // 0x0000..0x000F hold the factory test data and keep their bytes.
    Fill(0x0010, 0x00FF, 0x00);
    Fill(0x0100, 0x015F, 0xFF);  // channel occupancy and scan-skip, broadcast bitmap (OrviUSD)
    Fill(0x0160, 0x025F, 0x00);
    Fill(0x0260, 0x026F, 0xFF);  // broadcast bitmap (other models)
    Fill(0x0270, 0x037F, 0x00);
    Fill(0x0380, 0x039F, 0xFF);  // two-tone and five-tone bitmaps
    Fill(0x03A0, 0x3FFF, 0x00);
}

void SetCommDataAll() {
    SetCommDataByScan();
    SetCommDataByAlert();
    SetCommDataByFrequency();
    if (!CommDataOK) return;
    SetCommDataByOthers();
    SetCommDataByGroup();  // also when one of the others failed
}

void SetCommDataByOthers() {
    SetCommDataByOption();
    if (!CommDataOK) return;
    SetCommDataBy5Tone();
    if (!CommDataOK) return;
    SetCommDataBy2Tone();
    if (!CommDataOK) return;
    SetCommDataByDTMF();
    if (!CommDataOK) return;
    SetCommDataByDTMFCommuBook();
}

void GetCommDataAll() {
    GetCommDataByFrequency();
    GetCommDataByScan();
    GetCommDataByAlert();
    GetCommDataByRadioInfo();
    GetCommDataByOthers();
    GetCommDataByGroup();
}

void GetCommDataByOthers() {
    GetCommDataByOption();  // before the DTMF area: it carries two DTMF fields
    GetCommDataBy5Tone();
    GetCommDataBy2Tone();
    GetCommDataByDTMF();
    GetCommDataByDTMFCommuBook();
}

bool IsRadioBandKnown() { return RadioBandCode >= 0 && RadioBandCode <= 7 && !RadioBandText.isEmpty(); }

bool SetModelByRadio() {
    if (!IsRadioBandKnown()) return false;
    ModelCode = RadioModelCode;
    ModelShowName = GetModelShowName(ModelCode);
    BandText = RadioBandText;
    BandCode = RadioBandCode;
    SetFreRangeByBand();
    return true;
}
