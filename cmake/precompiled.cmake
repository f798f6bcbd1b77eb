# Precompiled headers: the Qt and standard headers nearly every file reads are
# parsed once per target instead of once per file (they are most of a file's
# compile time). GERP_PCH=OFF builds without them, e.g. to check that every
# file still includes what it uses.
option(GERP_PCH "Precompile the Qt and standard headers every file reads" ON)

set(GERP_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QSet> <QMap> <QVariant> <QDate>
  <QRegularExpression> <QFile> <QDir> <QPointer>
  <QApplication> <QWidget> <QLabel> <QLineEdit> <QPushButton> <QComboBox>
  <QAbstractButton> <QAbstractItemView> <QFrame> <QGroupBox>
  <QVBoxLayout> <QHBoxLayout> <QGridLayout>
  <QSqlQuery> <QSqlError>
  <algorithm> <functional> <map> <memory> <optional> <stdexcept> <string> <utility> <vector>)

# Gives the target the project's precompiled headers, or reuses those of
# another target built with the same settings.
function(gerp_precompile target)
  if(NOT GERP_PCH)
    return()
  endif()
  cmake_parse_arguments(PCH "" "REUSE_FROM" "EXTRA" ${ARGN})
  if(PCH_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${PCH_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${GERP_PCH_HEADERS} ${PCH_EXTRA})
  endif()
endfunction()
