# Links to the application server: the socket connection and the object broker. Paths relative
# to toolkit/.
set(QMX_TOOLKIT_CONNECT_SOURCES
  src/connect/SimpleObjectBroker.cpp
  src/connect/SocketConnection.cpp)
