// The socket connection: published properties, the server object handed over in process, and
// the failures of a connection that cannot be opened, which must never look like success.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qmx/Dispatch.h"
#include "qmx/toolkit/SimpleObjectBroker.h"
#include "qmx/toolkit/SocketConnection.h"
#include "qmx/toolkit/TypInfo.h"

namespace qmx::test {
namespace {

// An in-process server with one dispatch method, Ping, which returns 7.
struct ServerObject : DispatchObject {
    ServerObject() { DefineMethod("Ping", [](DispatchArgs&) { return Variant(7); }); }
};

// Returns the message of ESocketConnectionError, or "no error" if Open returns; other exception
// types, such as EBrokerError, pass through to the caller.
std::string ErrorOf(TSocketConnection& connection) {
    try {
        connection.Open();
    } catch (const ESocketConnectionError& error) {
        return error.what();
    }
    return "no error";
}

TEST(SocketConnection, PublishesItsSettingsByName) {
    TComponent owner(nullptr);
    auto* connection = new TSocketConnection(&owner);
    // Names are matched without regard to case ("port"); the defaults are port 211 and callbacks
    // on, read as ordinal 1.
    EXPECT_EQ(GetOrdProp(connection, "port"), 211);
    EXPECT_EQ(GetOrdProp(connection, "SupportCallbacks"), 1);
    SetStrProp(connection, "Address", "10.0.0.5");
    SetOrdProp(connection, "SupportCallbacks", 0);
    SetStrProp(connection, "ServerName", "ReportCounterS.dmReportCounter");
    EXPECT_EQ(connection->Address(), "10.0.0.5");
    EXPECT_FALSE(connection->SupportCallbacks());
    EXPECT_EQ(GetStrProp(connection, "ServerName"), "ReportCounterS.dmReportCounter");
    // Address and Host exclude each other, as the original's did.
    connection->SetHost("appserver");
    // Setting Host empties Address.
    EXPECT_EQ(connection->Address(), "");
}

TEST(SocketConnection, AServerObjectHandedOverIsReachedWithoutATransport) {
    TSocketConnection connection(nullptr);
    connection.SetAddress("127.0.0.1");
    connection.SetServerName("ReportCounterS.dmReportCounter");
    // A server object set directly is called without any transport, and Connected stays false.
    connection.SetAppServer(Variant(DispatchPtr(std::make_shared<ServerObject>())));
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(CallMethod(connection.AppServer(), "Ping").AsInteger(), 7);
}

TEST(SocketConnection, OpeningFailsWithAReasonAndStaysClosed) {
    struct Case {
        const char* address;
        const char* serverName;
        const char* error;
    };
    // The cases follow the order of the checks: first address, then server name, then the
    // transport, which is reached only when both are set.
    const Case cases[] = {
        {"", "X.Y", "Missing Address or Host name"},
        {"10.0.0.5", "", "Missing ServerName or ServerGUID"},
        {"10.0.0.5", "X.Y", "Cannot connect to the application server at 10.0.0.5:211: remote application servers are not available"},
    };
    for (const Case& c : cases) {
        TSocketConnection connection(nullptr);
        connection.SetAddress(c.address);
        connection.SetServerName(c.serverName);
        int before = 0;
        // BeforeConnect runs once before any check, so it fires even when the address is missing.
        connection.BeforeConnect = TNotifyEvent(nullptr, [&](TObject*) { ++before; });
        EXPECT_EQ(ErrorOf(connection), c.error) << c.address;
        EXPECT_EQ(before, 1);
        EXPECT_FALSE(connection.Connected());
        // After a failed Open the connection holds no AppServer.
        EXPECT_TRUE(connection.AppServer().IsEmpty());
    }
}

TEST(SocketConnection, TheBrokerChoosesTheServerAndSkipsOneThatFailed) {
    TComponent owner(nullptr);
    auto* broker = new TSimpleObjectBroker(&owner);
    // No address is set on the connection; each host and port comes from the broker, in the order
    // the servers were added.
    broker->AddServer("first", 300);
    broker->AddServer("second", 301);
    auto* connection = new TSocketConnection(&owner);
    connection->SetServerName("X.Y");
    SetObjectProp(connection, "ObjectBroker", broker);
    EXPECT_EQ(ErrorOf(*connection),
              "Cannot connect to the application server at first:300: remote application servers are not available");
    // The server that failed is skipped, so the second Open tries the next one.
    EXPECT_EQ(ErrorOf(*connection),
              "Cannot connect to the application server at second:301: remote application servers are not available");
    // With every server failed, the broker raises EBrokerError, which ErrorOf does not catch, so
    // it is caught here.
    try {
        connection->Open();
        FAIL();
    } catch (const EBrokerError& error) {
        EXPECT_STREQ(error.what(), "No server available");
    }
    // A broker freed before the connection is forgotten.
    delete broker;
    // After the broker is deleted, the connection's property reads null.
    EXPECT_EQ(connection->ObjectBroker(), nullptr);
}

} // namespace
} // namespace qmx::test
