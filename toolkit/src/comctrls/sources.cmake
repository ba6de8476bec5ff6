# Collections and the common controls: page control and tab sheets, tab set, status bar, list
# view, tree view.
set(QMX_TOOLKIT_COMCTRLS_SOURCES
  src/comctrls/CollectionItem.cpp
  src/comctrls/Collection.cpp
  # tabs and pages
  src/comctrls/TabBar.cpp
  src/comctrls/TabControlWidget.cpp
  src/comctrls/CustomTabControl.cpp
  src/comctrls/TabSheetWidget.cpp
  src/comctrls/TabSheet.cpp
  src/comctrls/PageControl.cpp
  src/comctrls/TabSet.cpp
  # status bar
  src/comctrls/StatusPanel.cpp
  src/comctrls/StatusPanels.cpp
  src/comctrls/StatusBar.cpp
  # list view
  src/comctrls/ListColumn.cpp
  src/comctrls/ListColumns.cpp
  src/comctrls/ListItem.cpp
  src/comctrls/ListItems.cpp
  src/comctrls/ListViewModel.cpp
  src/comctrls/ListViewDelegate.cpp
  src/comctrls/ListReportView.cpp
  src/comctrls/ListIconView.cpp
  src/comctrls/ListViewFrame.cpp
  src/comctrls/CustomListView.cpp
  src/comctrls/ListView.cpp
  # tree view
  src/comctrls/TreeNode.cpp
  src/comctrls/TreeNodes.cpp
  src/comctrls/CustomTreeView.cpp
  src/comctrls/TreeView.cpp
)
