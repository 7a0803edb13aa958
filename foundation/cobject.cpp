/*
 * Keeps one flag that Initialize sets and Backup insists on; Restore calls the virtual Initialize,
 * so a subclass's override resets its own state before the subclass reads anything.
 */
#include "foundation/cobject.h"

#include "foundation/cprogramerrexception.h"

CObject::~CObject() = default;

std::string CObject::GetObjectName() const { return "CObject"; }

std::shared_ptr<CObject> CObject::NewObject() const { return std::make_shared<CObject>(); }

bool CObject::Restore(IBasicIOStream& /*stream*/) {
  Initialize();
  return true;
}

bool CObject::Backup(IBasicIOStream& /*stream*/) {
  if (!m_initialized) throw CProgramErrException("CObject::Backup: not initialized " + GetObjectName());
  return true;
}

void CObject::Initialize() { m_initialized = true; }
