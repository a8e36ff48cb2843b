// The app's side of the native iOS log; the native call behind it is empty here.
#pragma once
#include <string>

class IosNativeDebug {
 public:
  void Log(const std::string& message) {}
};
