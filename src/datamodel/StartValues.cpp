#include "datamodel/StartValues.h"

#include "datamodel/BandPlans.h"
#include "datamodel/BuiltInMessages.h"
#include "datamodel/ModDataDefine.h"
#include "datamodel/ModFunLang.h"
#include "datamodel/ModGlobeV.h"
#include "datamodel/ModTestData.h"
#include "datamodel/ModelNames.h"

void SetDataModelStartValues() {
    // Start-up switches.
    SkipInitFile = false;
    HelpEnabled = false;
    PrintEnabled = false;
    IsSetInit = false;
    NoEcho = true;
    IsWinVista = false;  // every Linux system has a version the program runs on

    // Language (Main chooses it from the system's locale afterwards).
    LangIndex = 1;
    LangFileName = QStringLiteral("english.ini");
    LangFilePath = QStringLiteral("/language/english.ini");
    SavedDecimalSep = QStringLiteral(".");

    // Model and band plan.
    RadioModelCode = QStringLiteral("OrviUSA");
    ModelCode = QStringLiteral("OrviUSA");
    ModelShowName = GetModelShowName(ModelCode);
    BandCode = 0;
    BandText = GetFreRangeText(BandCode);
    SetFreRangeByBand();
    RadioVersion = QStringLiteral("V101");
    RadioFreLow = 76.0;
    RadioFreHigh = 108.0;
    AMFreLow = 118.0;
    AMFreHigh = 136.0;
    RadioKilled = false;
    RadioStunned = false;
    RadioBandCode = 0;
    RadioBandText = GetFreRangeText(RadioBandCode);

    // Link.
    CurPassWord.clear();
    ReadBlockLen = 16;
    WriteBlockLen = 16;
    EchoLen = 0;

    // Settings file values.
    IsFirstRun = false;
    comPort = 0;
    Handshaking = 0;
    StopBit = 0;
    FactoryFres = 0;

    // Files and modes.
    CurFileName = QStringLiteral("new.dat");
    IsNewFile = true;
    CurBookFileName = QStringLiteral("new.cb");
    IsTestDataMode = false;
    TestDataFileName.clear();

    // Editing state.
    CurCHNo = 0;
    CurEditRow = 0;
    CurEditCol = 0;
    CanPaste.fill(0);
    RadioCurRow = RadioCurCol = AMCurRow = AMCurCol = 0;
    RadioEditRow = RadioEditCol = AMEditRow = AMEditCol = 0;

    // The data: masters, saved copies, working copies, clipboard, test data, identity.
    CurData = AllData{};
    FileData = AllData{};
    UFreData = ChannelTable{};
    FileFreData = ChannelTable{};
    ClipFreData = FreData{};
    TestData.fill(0);
    FileTestData.fill(0);
    EMGInfo = EMGData{};
    EditFreData = FreData{};
    EditBankData = BankTable{};
    EditSetData = SetData{};
    EditOptionData = OptionData{};
    EditMSKData = MSKData{};
    EditCommBook = CommBookTable{};

    // Built-in texts, filled by InitMsgText and InitFunLangText.
    for (LangPair* table : {&MsgCompletion, &MsgReadAsk, &MsgWriteAsk, &MsgModelWrong, &MsgRadioKilled,
                            &MsgRadioStunned, &MsgVersionWrong, &MsgBandWrong, &MsgDataClear, &MsgFileError,
                            &MsgFileOverwrite, &MsgFileModified, &MsgDataFile, &MsgFreClear, &MsgWarning})
        *table = LangPair{};
    MsgCommTitle = {};
    CloseCaption = {};
    PrintCaption = {};
    HelpCaption = {};
}
