/*
 * Opens a database in the temporary folder and hands SaveStores a pointer to it; the destructor
 * uninstalls that pointer before the members it refers to are destroyed.
 */
#include "support/InstalledSave.h"

#include "persistence/SaveStores.h"

#include <gtest/gtest.h>

namespace TestSupport {

InstalledSave::InstalledSave(const std::string& prefix) : _folder(prefix) {
  auto opened = Engine::SaveDatabase::Open(_folder.Path());
  EXPECT_TRUE(opened.Ok()) << opened.Error();
  if (!opened.Ok()) return;
  _save.emplace(std::move(*opened));
  Quarn::Databases::SaveStores::Install(&*_save);
}

InstalledSave::~InstalledSave() {
  if (_save) Quarn::Databases::SaveStores::Install(nullptr);
}

} // namespace TestSupport
