#include "seqwindow/csequencewdwpref.h"

std::string CSequenceWdwPref::GetObjectName() const { return "CSequenceWdwPref"; }

std::shared_ptr<CObject> CSequenceWdwPref::NewObject() const { return std::make_shared<CSequenceWdwPref>(); }
