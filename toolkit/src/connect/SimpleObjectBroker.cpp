/*
 * Keeps a list of servers, each with a name, port, enabled flag and failed flag. It picks the
 * first enabled server that has not failed. Callers report connection results through
 * SetConnectStatus, which marks or clears Failed, so a failed server is skipped until it succeeds
 * or Reset runs.
 */
#include "qmx/toolkit/SimpleObjectBroker.h"

#include "qmx/CodePage.h"
#include "qmx/toolkit/ClassBuilder.h"

namespace qmx {

const TClassInfo& TSimpleObjectBroker::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TSimpleObjectBroker>("TSimpleObjectBroker", &inherited::StaticClassInfo())
            .Property("LoadBalanced", &TSimpleObjectBroker::LoadBalanced, &TSimpleObjectBroker::SetLoadBalanced)
            .Default(false)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TSimpleObjectBroker);

TSimpleObjectBroker::TSimpleObjectBroker(TComponent* owner) : TComponent(owner) {}

void TSimpleObjectBroker::AddServer(const AnsiString& computerName, int port, bool enabled) {
    // Each new server starts not failed; duplicate names are not checked.
    servers_.push_back(Server{computerName, port, enabled, false});
}

void TSimpleObjectBroker::ClearServers() { servers_.clear(); }

// The GUID is ignored: the first usable server in the order added wins. EBrokerError is thrown
// when none is left.
AnsiString TSimpleObjectBroker::GetComputerForGUID(const AnsiString&) {
    for (const Server& server : servers_)
        if (server.Enabled && !server.Failed) return server.ComputerName;
    throw EBrokerError("No server available");
}

int TSimpleObjectBroker::GetPortForComputer(const AnsiString& computerName) const {
    // The name match ignores case. An unknown name gives 0, which the caller takes as no port
    // given.
    for (const Server& server : servers_)
        if (AnsiSameText(server.ComputerName, computerName)) return server.Port;
    return 0;
}

void TSimpleObjectBroker::SetConnectStatus(const AnsiString& computerName, bool success) {
    // Updates every entry with that name, not only the first.
    for (Server& server : servers_)
        if (AnsiSameText(server.ComputerName, computerName)) server.Failed = !success;
}

void TSimpleObjectBroker::Reset() {
    // Makes all failed servers selectable again.
    for (Server& server : servers_) server.Failed = false;
}

} // namespace qmx
