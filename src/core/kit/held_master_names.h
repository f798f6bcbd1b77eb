#pragma once
#include "core/kit/master_names.h"

#include <QHash>
#include <QString>
#include <memory>

// Every source's entries held for the lists (master_names.h), as one set
// that can be put aside and held again: a process that reads two companies
// on one connection, switched between them, keeps each company's entries
// apart and finds each company's as it left them.
using HeldMasterNames = QHash<QString, std::shared_ptr<MasterNames>>;

// Hands over every source's entries held; none are held after.
HeldMasterNames take_master_names();
// Holds these entries in place of those held, which are forgotten.
void hold_master_names(HeldMasterNames names);
