// A stand-in for the desktop's notification service, for the tests of the
// desktop notifications: it takes the service's name on the session bus it
// is given, prints "ready" once it holds it and one line per notification
// (the call's arguments as GLib prints them), and answers with id 7.
#include <gio/gio.h>

#include <cstdio>

namespace {

// Serves four notification methods over GDBus from a single-threaded main loop. The XML here
// declares the signatures, and GDBus turns away calls that don't match them before Call sees them.
// BusAcquired puts the object on the bus, NameAcquired then tells the parent process to go ahead,
// and NameLost ends the program. The replies built in Call must keep to the out arguments declared
// here.
const char* kInterface =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "</interface></node>";

void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* args,
          GDBusMethodInvocation* call, gpointer) {
  if (g_strcmp0(method, "Notify") == 0) {
    gchar* text = g_variant_print(args, FALSE);
    std::printf("notify %s\n", text);
    // Output to a pipe is buffered in blocks, so without the flush a waiting test would not see
    // the line while this process runs on.
    std::fflush(stdout);
    g_free(text);
    g_dbus_method_invocation_return_value(call, g_variant_new("(u)", 7u));
  } else if (g_strcmp0(method, "GetCapabilities") == 0) {
    // The null entry ends the list, as the ^as format requires.
    const gchar* caps[] = {"body", "sound", nullptr};
    g_dbus_method_invocation_return_value(call, g_variant_new("(^as)", caps));
  } else if (g_strcmp0(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(call, g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
  } else {
    // Of the declared methods only CloseNotification gets here; it has no out arguments, so a null
    // value serves as the empty reply.
    g_dbus_method_invocation_return_value(call, nullptr);
  }
}

// The property handlers are null because the interface declares no properties.
const GDBusInterfaceVTable kVTable = {Call, nullptr, nullptr, {}};

// GLib calls this before it asks for the name, so the object is in place by the time a client can
// find the service.
void BusAcquired(GDBusConnection* bus, const gchar*, gpointer) {
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0], &kVTable, nullptr,
                                    nullptr, nullptr);
}

void NameAcquired(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  std::fflush(stdout);
}

// GLib also calls this when there is no bus to connect to or another process holds the name, so a
// failed start ends with code 1 instead of hanging.
void NameLost(GDBusConnection*, const gchar*, gpointer) { std::exit(1); }

}  // namespace

int main() {
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, BusAcquired,
                 NameAcquired, NameLost, nullptr, nullptr);
  // The callbacks are dispatched from this loop, and nothing quits it: the process runs until
  // NameLost exits or it is ended from outside.
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
