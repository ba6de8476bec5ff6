// TfrmBaseGene and the application server: the dispatch center's first server, and its object
// made in this process (127.0.0.1) or fetched over the socket connection.
#include <exception>

#include "config/TaskoraIniC.h"
#include "forms/BaseGene.h"
#include "lib/LibStrsText.h"
#include "qmx/platform/ClassRegistry.h"
#include "qmx/toolkit/SocketConnection.h"

namespace qmx {

bool TfrmBaseGene::ConnectServer() {
    if (!MainMidas) return false;
    MainMidas->Close();
    TTaskoraIniC config;
    // What went wrong since the start-up began is what the user must see first.
    if (!MsgCodes.empty()) {
        const AnsiString recorded = MsgCodes;
        std::size_t from = 0;
        while (from < recorded.size()) {
            std::size_t at = recorded.find("; ", from);
            if (at == AnsiString::npos) at = recorded.size();
            const AnsiString code = recorded.substr(from, at - from);
            // Recorded error texts ("E;-1") have no message of the host to show again.
            if (!code.empty() && code != "E;-1") {
                MsgCodes.clear(); // shown again, not recorded twice
                ShowMessageCode(code);
            }
            from = at + 2;
        }
        MsgCodes = recorded;
        return false;
    }
    const Variant& servers = config.ServerAddresses;
    if (VarIsArray(servers) && VarArrayDimCount(servers) == 2 &&
        VarArrayHighBound(servers, 2) >= VarArrayLowBound(servers, 2)) {
        const std::int32_t first = VarArrayLowBound(servers, 2);
        MainMidas->SetAddress(servers.AsArray().At({0, first}).AsString());
        MainMidas->SetObjectBroker(nullptr);
        MainMidas->SetPort(servers.AsArray().At({1, first}).AsInteger());
    }
    return true;
}

bool TfrmBaseGene::OpenServerObject() {
    ServerObject = Variant();
    try {
        if (MainMidas->Connected()) MainMidas->Close();
        InProcServer = IsLoopbackAddress(MainMidas->Address());
        if (InProcServer) {
            ServerObject = platform::CreateOleObject(MainMidas->ServerName());
            MainMidas->SetAppServer(ServerObject);
        } else {
            MainMidas->Open();
            if (MainMidas->Connected()) ServerObject = MainMidas->AppServer();
        }
    } catch (const std::exception& e) {
        RecordErrorText(e.what());
        return false;
    }
    // A connection that opened without handing out an object is no server either.
    return !ServerObject.IsEmpty();
}

} // namespace qmx
