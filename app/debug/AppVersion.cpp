// Version name of the installed app, as the platform's player reports it.
namespace app_version {
const char* kVersionName = "1.0";
}
