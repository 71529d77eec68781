/*
 * Builds the sentence that tells the user why a serial port failed. WithPortReason takes the
 * failure from the port and hands it to PortReasonText, which gets a pattern from WordsOf, has
 * InLanguage choose its language and fills in the markers. The markers in a pattern and the
 * arguments given for the same kind in PortReasonText must agree, so a change to one needs a
 * change to the other.
 */
#include "link/PortReasons.h"

#include "datamodel/ModGlobeV.h"

namespace {

// A text in English and in Chinese.
struct Words {
    const char* english;
    const char* chinese;
};

// Only a LangIndex of 2 gives Chinese; every other value falls back to English.
QString InLanguage(const Words& w) { return QString::fromUtf8(LangIndex == 2 ? w.chinese : w.english); }

// %1 is the device (its path, or "COM" and the number when it has none).
Words WordsOf(PortFailure::Kind kind, bool withSystemText) {
    switch (kind) {
        case PortFailure::None:
            break;
        case PortFailure::NotPresent:
            return {"%1 is not present.", "%1 不存在。"};
        case PortFailure::NoDevice:
            return {"%1: the device cannot be found.", "%1：找不到该设备。"};
        case PortFailure::NoAccess:
            // %2 the group that owns the device.
            return {
                "Permission denied: %1. Only members of the group \"%2\", which owns the device, may use "
                "it. Add your user to the group \"%2\" (for example: sudo usermod -aG %2 $USER), then log "
                "out and log in again.",
                "没有使用权限：%1。只有拥有该设备的用户组“%2”的成员才能使用它。请把您的用户加入用户组“%2”"
                "（例如：sudo usermod -aG %2 $USER），然后注销并重新登录。"};
        case PortFailure::InUse:
            return {"%1: the device is in use by another program.", "%1：该设备正被其他程序使用。"};
        case PortFailure::SettingsRefused:
            // %2 the settings, %3 the handshaking.
            return {"%1: the device does not take the settings %2 with handshaking %3.",
                    "%1：该设备不接受设置 %2（握手方式 %3）。"};
        case PortFailure::Gone:
            return {"%1: the device is no longer there.", "%1：该设备已不存在。"};
        case PortFailure::Closed:
            return {"%1: the port is not open.", "%1：串口没有打开。"};
        case PortFailure::InvalidSettings:
            return {"%1: the settings %2 with handshaking %3 are not valid.",
                    "%1：设置 %2（握手方式 %3）无效。"};
        case PortFailure::AlreadyOpen:
            return {"%1: the port is already open.", "%1：串口已经打开。"};
        case PortFailure::Other:
            // %2 the system's own words.
            if (withSystemText) return {"%1: the system reports: %2", "%1：系统报告：%2"};
            // Without a system text this pattern is used, as it has no %2 that would be left
            // standing in the message.
            return {"%1: the device cannot be used.", "%1：无法使用该设备。"};
    }
    return {"", ""};
}

}  // namespace

QString PortReasonText(const PortFailure& failure) {
    // A failure on port 3 without a device path is shown as "COM3".
    const QString device =
        failure.device.isEmpty() ? QStringLiteral("COM%1").arg(failure.port) : failure.device;
    const QString text = InLanguage(WordsOf(failure.kind, !failure.systemText.isEmpty()));
    switch (failure.kind) {
        case PortFailure::None:
            return QString();
        case PortFailure::NoAccess:
            // Both values go in with one call, so a "%2" within the device's path is not taken for
            // a marker. Each %2 in the pattern receives the group.
            return text.arg(device, failure.group);
        case PortFailure::SettingsRefused:
        case PortFailure::InvalidSettings:
            // The first call fills %1 and %2; the second fills the lowest marker left, which is
            // %3.
            return text.arg(device, failure.settings).arg(failure.handshaking);
        case PortFailure::Other:
            return failure.systemText.isEmpty() ? text.arg(device) : text.arg(device, failure.systemText);
        default:
            return text.arg(device);
    }
}

QString WithPortReason(const QString& message, const MSComm& port) {
    const QString reason = PortReasonText(port.Failure());
    // With no reason the message comes back unchanged, without an empty second line.
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n") + reason;
}
