#pragma once

// Pictures of the program's windows for people to look at: each window is built as the program
// builds it, in English and in Chinese, on the offscreen platform, and saved as a PNG.
//
// A folder of windows registers its windows in a file of its own here:
//
//     static const bool registered = RegisterWindowPictures({
//         {"FrmModel", [] { return new FrmModel; }},
//         {"FrmCHEdit-vfo", [] { CurCHNo = 205; return new FrmCHEdit; }, [](QWidget* w) { ... }},
//     });
//
// `make` runs after the data and the language of the picture are set up (default data, the
// language's texts); it may change the data first. `act` (optional) runs after the window is
// shown, to open a tab or an editor before the picture is taken. A window made with an owner (a
// dialog of a dialog) is pictured alone and deleted with its owner.

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <initializer_list>

#include "datamodel/ModDataDefine.h"
#include "platform/SystemCodePage.h"

struct WindowPicture {
    QString name;
    std::function<QWidget*()> make;
    std::function<void(QWidget*)> act;
};

bool RegisterWindowPictures(std::initializer_list<WindowPicture> pictures);

// A name kept in a record for a picture: on a system whose code page is 936 (the tool run under
// LANG=zh_CN.UTF-8) the Chinese name, given as its bytes in that code page, elsewhere the Latin one,
// so that the pictures show the names a user of that system sees.
template <std::size_t N>
FixedText<N> PictureName(const char* latin, const char* cp936) {
    return TextWithNul<N>(IsSystemCodePageChinese() ? cp936 : latin);
}
