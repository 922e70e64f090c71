#pragma once
// A preference store that lives only as long as the object: for tests and for running without a
// data folder.
#include "platform/preference_store.h"

class MemoryPreferenceStore final : public PreferenceStore {
 protected:
  const PrefValue* find(std::string_view key) const override;
  bool put(std::string_view key, PrefValue value) override;

 private:
  PrefMap values_;
};
