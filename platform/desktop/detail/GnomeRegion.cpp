#include "GnomeRegion.h"

#include <QAbstractEventDispatcher>

#include <optional>
#include <utility>

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <dlfcn.h>

namespace desktop {

// The functions of GIO and of the GLib libraries beneath it that the program
// calls, found in the library once it is loaded.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&g_settings_schema_unref) schemaUnref;
    decltype(&g_proxy_get_default_for_protocol) proxyGetDefaultForProtocol;
    decltype(&g_io_extension_point_lookup) extensionPointLookup;
    decltype(&g_io_extension_point_get_extension_by_name) extensionPointGetExtensionByName;
    decltype(&g_io_extension_get_type) extensionGetType;
    decltype(&g_object_new) objectNew;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_settings_new_full) settingsNewFull;
    decltype(&g_settings_get_string) settingsGetString;
    decltype(&g_signal_connect_data) signalConnectData;
    decltype(&g_free) free;
    decltype(&g_main_context_iteration) mainContextIteration;
};

namespace {

constexpr char kSchema[] = "org.gnome.system.locale";
constexpr char kKey[] = "region";
constexpr char kKeyChanged[] = "changed::region";

// Loaded once, on first use, and never unloaded: GLib's types cannot be.
const Gio *loadedGio()
{
    static const std::optional<Gio> gio = []() -> std::optional<Gio> {
        void *library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        bool found = true;
        const auto find = [&]<typename Function>(Function &function, const char *name) {
            function = reinterpret_cast<Function>(dlsym(library, name));
            found = found && function;
        };
        Gio loaded;
        find(loaded.schemaSourceGetDefault, "g_settings_schema_source_get_default");
        find(loaded.schemaSourceLookup, "g_settings_schema_source_lookup");
        find(loaded.schemaUnref, "g_settings_schema_unref");
        find(loaded.proxyGetDefaultForProtocol, "g_proxy_get_default_for_protocol");
        find(loaded.extensionPointLookup, "g_io_extension_point_lookup");
        find(loaded.extensionPointGetExtensionByName, "g_io_extension_point_get_extension_by_name");
        find(loaded.extensionGetType, "g_io_extension_get_type");
        find(loaded.objectNew, "g_object_new");
        find(loaded.objectUnref, "g_object_unref");
        find(loaded.settingsNewFull, "g_settings_new_full");
        find(loaded.settingsGetString, "g_settings_get_string");
        find(loaded.signalConnectData, "g_signal_connect_data");
        find(loaded.free, "g_free");
        find(loaded.mainContextIteration, "g_main_context_iteration");
        return found ? std::optional(loaded) : std::nullopt;
    }();
    return gio ? &*gio : nullptr;
}

// dconf's settings backend, where GIO's modules bring it; never GIO's
// default backend, which without dconf is one that keeps its values in a
// file of its own, made as it starts, or in memory, with a warning printed.
GSettingsBackend *dconfBackend(const Gio &gio)
{
    // Loads GIO's modules and does no more: no proxy is named "".
    if (GProxy *none = gio.proxyGetDefaultForProtocol(""))
        gio.objectUnref(none);
    GIOExtensionPoint *backends = gio.extensionPointLookup(G_SETTINGS_BACKEND_EXTENSION_POINT_NAME);
    GIOExtension *dconf = backends ? gio.extensionPointGetExtensionByName(backends, "dconf") : nullptr;
    return dconf ? static_cast<GSettingsBackend *>(gio.objectNew(gio.extensionGetType(dconf), nullptr)) : nullptr;
}

} // namespace

GnomeRegion::GnomeRegion(std::function<void(const QString &)> changed) : changed_(std::move(changed))
{
    const Gio *gio = loadedGio();
    GSettingsSchemaSource *schemas = gio ? gio->schemaSourceGetDefault() : nullptr;
    GSettingsSchema *schema = schemas ? gio->schemaSourceLookup(schemas, kSchema, true) : nullptr;
    if (!schema)
        return;
    if (GSettingsBackend *backend = dconfBackend(*gio)) {
        gio_ = gio;
        settings_ = gio->settingsNewFull(schema, backend, nullptr);
        gio->objectUnref(backend);
        // GSettings tells of a change only of a key read since the handler was connected.
        gio->signalConnectData(settings_, kKeyChanged, G_CALLBACK(onChanged), this, nullptr, GConnectFlags{});
        value_ = read();
        const QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance();
        toolkitRunsGlib_ = loop && loop->inherits("QEventDispatcherGlib");
    }
    gio->schemaUnref(schema);
}

GnomeRegion::~GnomeRegion()
{
    if (settings_)
        gio_->objectUnref(settings_);
}

void GnomeRegion::deliverWaitingChanges()
{
    if (!settings_ || toolkitRunsGlib_)
        return;
    while (gio_->mainContextIteration(nullptr, false)) {
    }
}

void GnomeRegion::onChanged(GSettings *, const char *, void *region)
{
    auto &self = *static_cast<GnomeRegion *>(region);
    const QString now = self.read();
    if (now == self.value_)
        return;
    self.value_ = now;
    self.changed_(self.value_);
}

QString GnomeRegion::read() const
{
    gchar *value = gio_->settingsGetString(settings_, kKey);
    const QString result = QString::fromUtf8(value);
    gio_->free(value);
    return result;
}

} // namespace desktop
