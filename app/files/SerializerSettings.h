// Settings of the JSON writer and reader that FileManager uses: whether "$type" members are
// written and honoured for records held through a polymorphic pointer (see JsonTypeTable.h).
// Enums are always carried by name (EnumJsonSerializer.h).
#pragma once

namespace Common::Utils {

enum class TypeNameHandling {
  None,  // never write "$type"; read every record as its declared type
  Auto,  // write "$type" only where the run-time type differs from the declared one
};

struct SerializerSettings {
  TypeNameHandling typeNameHandling = TypeNameHandling::Auto;

  // The settings of the serialization running on this thread (the default ones when none runs).
  static const SerializerSettings& Current();

  // Makes `settings` current for its lifetime.
  class Scope {
   public:
    explicit Scope(const SerializerSettings& settings);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const SerializerSettings* previous_;
  };
};

}  // namespace Common::Utils
