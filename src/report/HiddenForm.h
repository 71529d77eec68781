#pragma once

// The one way the report reads a dialog: the sheet loads the dialog without showing it, reads its
// captions and what its controls show for the master data, and the dialog is destroyed when the
// sheet is done with it, on every way out (a printer failure included).
//
// Loading runs the dialog's whole loading, and a dialog may copy or repair records while it loads.
// Printing changes no data: the master records are put back as they were once the dialog is gone,
// so a report never makes the data count as changed.
//
//   const QString caption = ReadHiddenForm<FrmEMG>([](FrmEMG& f) { return f.windowTitle(); });

#include <memory>
#include <type_traits>
#include <utility>

#include "datamodel/ModDataDefine.h"
#include "platform/VbDialog.h"

// Keeps the master records and puts them back when it goes.
class MasterDataKeeper {
public:
    MasterDataKeeper() : data_(CurData), channels_(UFreData), identity_(EMGInfo) {}
    ~MasterDataKeeper() {
        CurData = data_;
        UFreData = channels_;
        EMGInfo = identity_;
    }
    MasterDataKeeper(const MasterDataKeeper&) = delete;
    MasterDataKeeper& operator=(const MasterDataKeeper&) = delete;

private:
    AllData data_;
    ChannelTable channels_;
    EMGData identity_;
};

// A dialog built and loaded, never shown. A dialog of the kit is loaded by Load() and unloaded when
// it goes; any other dialog loads itself when it is built.
template <class Form>
auto LoadHiddenForm() {
    if constexpr (std::is_base_of_v<VbDialog, Form>) {
        return LoadForm<Form>();
    } else {
        return std::make_unique<Form>();
    }
}

// Loads the dialog hidden, returns what read(dialog) returns, and destroys the dialog and puts the
// master records back before it returns or passes an error on.
template <class Form, class Read>
auto ReadHiddenForm(Read&& read) {
    MasterDataKeeper keeper;
    auto form = LoadHiddenForm<Form>();
    return std::forward<Read>(read)(*form);
}
