// CObject: the base of every class the object store can write and read back
// by class name. A persistable class names itself (GetObjectName), makes new
// instances of its own class (NewObject) and writes and reads its content
// (Backup, Restore). An object must be initialised before use: the store does
// it for the objects it restores; whoever creates one calls Initialize.
#pragma once

#include <memory>
#include <string>

#include "foundation/ibasiciostream.h"
#include "framework/variant.h"

class CObject : public rb::Object {
 public:
  CObject() = default;
  ~CObject() override;

  // The class name written to streams; distinct for every registered class.
  virtual std::string GetObjectName() const;
  // A new, uninitialised instance of the object's own class.
  virtual std::shared_ptr<CObject> NewObject() const;
  // Reads the object's content; the base reads nothing, initialises the
  // object (discarding what it held) and returns True.
  virtual bool Restore(IBasicIOStream& stream);
  // Writes the object's content; the base writes nothing. Raises
  // CProgramErrException "CObject::Backup: not initialized <name>" for an
  // object never initialised. Overrides call it before writing their own.
  virtual bool Backup(IBasicIOStream& stream);
  virtual void Initialize();

  bool IsInitialized() const { return m_initialized; }

 protected:
  bool m_initialized = false;
};
