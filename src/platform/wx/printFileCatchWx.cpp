#include "platform/wx/printFileCatchWx.h"

#include <glib-object.h>
#include <glib.h>
#include <wx/gtk/print.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/codePage.h"
#include "platform/wx/gtkCallWx.h"

namespace platwx {

namespace {

// GTK's GtkPageRange and the value of GTK_PRINT_PAGES_RANGES.
struct GtkPageRangeOf {
    int start;
    int end;
};
constexpr int kGtkPrintPagesRanges = 2;

using SettingsOf = void* (*)(void* operation);
using SettingOf = const char* (*)(void* settings, const char* key);
using PrintPagesOf = int (*)(void* settings);
using PageRangesOf = GtkPageRangeOf* (*)(void* settings, int* count);
using CancelOperation = void (*)(void* operation);
using IntSettingOf = int (*)(void* settings);
using DoubleSettingOf = double (*)(void* settings);

struct PrintGtkCalls {
    SettingsOf settings = LoadedGtkCall<SettingsOf>("gtk_print_operation_get_print_settings");
    SettingOf setting = LoadedGtkCall<SettingOf>("gtk_print_settings_get");
    PrintPagesOf printPages = LoadedGtkCall<PrintPagesOf>("gtk_print_settings_get_print_pages");
    PageRangesOf pageRanges = LoadedGtkCall<PageRangesOf>("gtk_print_settings_get_page_ranges");
    CancelOperation cancel = LoadedGtkCall<CancelOperation>("gtk_print_operation_cancel");
    // gboolean and the enums are ints.
    IntSettingOf copies = LoadedGtkCall<IntSettingOf>("gtk_print_settings_get_n_copies");
    IntSettingOf collate = LoadedGtkCall<IntSettingOf>("gtk_print_settings_get_collate");
    IntSettingOf reverse = LoadedGtkCall<IntSettingOf>("gtk_print_settings_get_reverse");
    IntSettingOf pageSet = LoadedGtkCall<IntSettingOf>("gtk_print_settings_get_page_set");
    DoubleSettingOf scale = LoadedGtkCall<DoubleSettingOf>("gtk_print_settings_get_scale");
    IntSettingOf numberUp = LoadedGtkCall<IntSettingOf>("gtk_print_settings_get_number_up");
    IntSettingOf numberUpLayout =
        LoadedGtkCall<IntSettingOf>("gtk_print_settings_get_number_up_layout");

    bool Found() const {
        return settings != nullptr && setting != nullptr && printPages != nullptr &&
               pageRanges != nullptr && cancel != nullptr && copies != nullptr &&
               collate != nullptr && reverse != nullptr && pageSet != nullptr && scale != nullptr &&
               numberUp != nullptr && numberUpLayout != nullptr;
    }
};

const PrintGtkCalls& PrintGtk() {
    static const PrintGtkCalls calls;
    return calls;
}

PrintFileFormat FormatOf(const char* name) {
    if (name != nullptr && std::strcmp(name, "ps") == 0) {
        return PrintFileFormat::kPostScript;
    }
    if (name != nullptr && std::strcmp(name, "svg") == 0) {
        return PrintFileFormat::kSvg;
    }
    return PrintFileFormat::kPdf;
}

// The file the address names, in the program's text, or why there is none.
void PlaceOf(const char* uri, PrintFileChoice* choice) {
    GError* error = nullptr;
    gchar* disk = g_filename_from_uri(uri, nullptr, &error);
    if (disk == nullptr) {
        choice->path = plat::SjisFromUtf8(uri);
        choice->pathErrorText = plat::SjisFromUtf8(error != nullptr ? error->message : uri);
        g_clear_error(&error);
        return;
    }
    size_t lost = 0;
    choice->path = plat::SjisFromUtf8(disk, &lost);
    if (lost != 0) {
        choice->pathError = EILSEQ;
    }
    g_free(disk);
}

}  // namespace

struct PrintFileCatch::Signals {
    // The dialog's Preview renders as a print does, into a file of the
    // toolkit's own; it is not taken.
    static gboolean OnPreview(GObject*, gpointer, gpointer, gpointer, gpointer self) {
        static_cast<PrintFileCatch*>(self)->previewing_ = true;
        return FALSE;
    }

    // Runs after the toolkit's printer has begun the job, with the dialog's
    // settings final and no byte written yet.
    static void OnBeginPrint(GObject* operation, gpointer, gpointer self) {
        auto* owner = static_cast<PrintFileCatch*>(self);
        const PrintGtkCalls& gtk = PrintGtk();
        void* settings = gtk.settings(operation);
        const char* uri = settings != nullptr ? gtk.setting(settings, "output-uri") : nullptr;
        if (owner->previewing_ || uri == nullptr) {
            return;
        }
        PrintFileChoice choice;
        PlaceOf(uri, &choice);
        choice.format = FormatOf(gtk.setting(settings, "output-file-format"));
        if (gtk.printPages(settings) == kGtkPrintPagesRanges) {
            int count = 0;
            GtkPageRangeOf* ranges = gtk.pageRanges(settings, &count);
            for (int i = 0; i < count; ++i) {
                // A range without an end (-1) runs to the last page, as GTK's
                // own printer reads it.
                choice.pages.emplace_back(ranges[i].start + 1, ranges[i].end < 0
                                                                   ? std::numeric_limits<int>::max()
                                                                   : ranges[i].end + 1);
            }
            g_free(ranges);
        }
        choice.copies = gtk.copies(settings);
        choice.collate = gtk.collate(settings) != 0;
        choice.reverse = gtk.reverse(settings) != 0;
        choice.sheetSet = gtk.pageSet(settings);
        choice.scalePercent = gtk.scale(settings);
        choice.pagesPerSheet = gtk.numberUp(settings);
        choice.sheetLayout = gtk.numberUpLayout(settings);
        owner->caught_ = std::move(choice);
        gtk.cancel(operation);
    }
};

int PrintFileCatch::Enter(wxDialog* dialog) {
    auto* print = wxDynamicCast(dialog, wxGtkPrintDialog);
    // Without the dialog the toolkit prints only to a printer: it never
    // chooses its file printer by itself.
    if (print == nullptr || !print->GetShowDialog() || !PrintGtk().Found()) {
        return wxID_NONE;
    }
    // The dialog runs the printer's operation, which is held by the print
    // data the printer shares with it.
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(print->GetPrintData().GetNativeData());
    GtkPrintOperation* operation = native != nullptr ? native->GetPrintJob() : nullptr;
    if (operation != nullptr) {
        g_signal_connect(operation, "preview", G_CALLBACK(Signals::OnPreview), this);
        g_signal_connect(operation, "begin-print", G_CALLBACK(Signals::OnBeginPrint), this);
    }
    return wxID_NONE;
}

}  // namespace platwx
