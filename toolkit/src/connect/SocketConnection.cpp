/*
 * Holds the settings for reaching an application server and connects and disconnects under the
 * Connected property. The settings are address or host, port, server name or GUID, and an optional
 * broker. The setters for these settings throw while connected. A Connected value read during
 * streaming is kept and applied in Loaded. DoConnect works out the target from the settings or
 * from the broker and checks them. It then marks the target failed in the broker and throws, so
 * connected_ is never set to true here. DoDisconnect fires the disconnect events around clearing
 * the state. The broker link is held with free notification, so a freed broker is dropped.
 */
#include "qmx/toolkit/SocketConnection.h"

#include <string>

#include "qmx/toolkit/ClassBuilder.h"
#include "qmx/toolkit/SimpleObjectBroker.h"

namespace qmx {

const TClassInfo& TSocketConnection::StaticClassInfo() {
    static const TClassInfo info =
        TClassInfoBuilder<TSocketConnection>("TSocketConnection", &inherited::StaticClassInfo())
            .Property("Address", &TSocketConnection::Address, &TSocketConnection::SetAddress)
            .Property("Connected", &TSocketConnection::Connected, &TSocketConnection::SetConnected).Default(false)
            .Property("Host", &TSocketConnection::Host, &TSocketConnection::SetHost)
            .Property("ObjectBroker", &TSocketConnection::ObjectBroker, &TSocketConnection::SetObjectBroker)
            .Property("Port", &TSocketConnection::Port, &TSocketConnection::SetPort).Default(211)
            .Property("ServerGUID", &TSocketConnection::ServerGUID, &TSocketConnection::SetServerGUID)
            .Property("ServerName", &TSocketConnection::ServerName, &TSocketConnection::SetServerName)
            .Property("SupportCallbacks", &TSocketConnection::SupportCallbacks,
                      &TSocketConnection::SetSupportCallbacks)
            .Default(true)
            .Property("AfterConnect", &TSocketConnection::AfterConnect)
            .Property("AfterDisconnect", &TSocketConnection::AfterDisconnect)
            .Property("BeforeConnect", &TSocketConnection::BeforeConnect)
            .Property("BeforeDisconnect", &TSocketConnection::BeforeDisconnect)
            .Build();
    return info;
}

QMX_REGISTER_CLASS(TSocketConnection);

TSocketConnection::TSocketConnection(TComponent* owner) : TComponent(owner) {}

TSocketConnection::~TSocketConnection() {
    // The server object is released without DoDisconnect, so no disconnect events fire.
    Destroying();
    // No events from a dying component: just let the server object go.
    connected_ = false;
    appServer_ = Variant();
    // Removes the free notification, so the broker does not notify a destroyed object.
    SetObjectBroker(nullptr);
}

void TSocketConnection::CheckInactive(const char* what) const {
    // For example: "Cannot change Port while the connection is open".
    if (connected_) throw ESocketConnectionError(std::string("Cannot change ") + what + " while the connection is open");
}

void TSocketConnection::SetAddress(const AnsiString& address) {
    if (address == address_) return;
    CheckInactive("Address");
    address_ = address;
    // Address and Host are exclusive: a non-empty one clears the other, while an empty one leaves
    // the other as it was.
    if (!address.empty()) host_.clear();
}

void TSocketConnection::SetHost(const AnsiString& host) {
    if (host == host_) return;
    CheckInactive("Host");
    host_ = host;
    if (!host.empty()) address_.clear();
}

void TSocketConnection::SetPort(int port) {
    if (port == port_) return;
    CheckInactive("Port");
    port_ = port;
}

void TSocketConnection::SetServerName(const AnsiString& name) {
    if (name == serverName_) return;
    CheckInactive("ServerName");
    serverName_ = name;
}

void TSocketConnection::SetServerGUID(const AnsiString& guid) {
    if (guid == serverGuid_) return;
    CheckInactive("ServerGUID");
    serverGuid_ = guid;
}

// Unlike the other settings, this one can change while connected.
void TSocketConnection::SetSupportCallbacks(bool support) { supportCallbacks_ = support; }

void TSocketConnection::SetObjectBroker(TSimpleObjectBroker* broker) {
    if (broker == broker_) return;
    // Moves the free notification from the old broker to the new one.
    if (broker_) broker_->RemoveFreeNotification(this);
    broker_ = broker;
    if (broker_) broker_->FreeNotification(this);
}

void TSocketConnection::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // A freed broker is forgotten, so the connection never uses a dangling pointer.
    if (operation == opRemove && component == broker_) broker_ = nullptr;
}

// No checks: the value is stored as given.
void TSocketConnection::SetAppServer(const Variant& server) { appServer_ = server; }

void TSocketConnection::SetConnected(bool connected) {
    // During loading the value is only remembered, so Connected read before Host or Port cannot
    // connect early; Loaded applies it.
    if (ComponentState().Contains(csLoading)) {
        streamedConnected_ = connected;
        return;
    }
    // Setting the current value fires no events.
    if (connected == connected_) return;
    if (connected) DoConnect();
    else DoDisconnect();
}

void TSocketConnection::Loaded() {
    TComponent::Loaded();
    if (streamedConnected_) SetConnected(true);
}

void TSocketConnection::DoConnect() {
    if (BeforeConnect) BeforeConnect(this);
    // Address wins over Host when both are set.
    AnsiString target = !address_.empty() ? address_ : host_;
    int port = port_;
    if (broker_) {
        // The broker's choice replaces Address and Host, and it throws EBrokerError when no server
        // is usable.
        target = broker_->GetComputerForGUID(serverGuid_);
        // The broker's port is used only when it knows one. For an unknown computer it gives 0 and
        // port_ (default 211) is kept.
        if (const int brokerPort = broker_->GetPortForComputer(target); brokerPort > 0) port = brokerPort;
    }
    if (target.empty()) throw ESocketConnectionError("Missing Address or Host name");
    // At least one of ServerName and ServerGUID must be set.
    if (serverName_.empty() && serverGuid_.empty())
        throw ESocketConnectionError("Missing ServerName or ServerGUID");
    // No transport to other processes or machines exists yet: say so instead of pretending.
    if (broker_) broker_->SetConnectStatus(target, false);
    // connected_ stays false and AfterConnect does not fire.
    throw ESocketConnectionError("Cannot connect to the application server at " + target + ":" +
                                 std::to_string(port) + ": remote application servers are not available");
}

void TSocketConnection::DoDisconnect() {
    if (BeforeDisconnect) BeforeDisconnect(this);
    // Cleared between the two events, so BeforeDisconnect still sees the connection open.
    connected_ = false;
    appServer_ = Variant();
    if (AfterDisconnect) AfterDisconnect(this);
}

} // namespace qmx
