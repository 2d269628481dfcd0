/*
 * Builds the GTK window around a WebKit view and answers the view's "tabvela" requests from
 * memory. pencereAc sets up data manager, context, scheme, view and window in that order and
 * starts the load last, when the scheme already has its handler. Requests then reach varlikIstegi
 * through the main loop, which the caller has to run.
 */
#include "shell/src/pencere.h"

#include <string>

#include "shell/src/varliklar.h"

namespace tabvela::kasa {
namespace {

// Finishes the request on both paths, with an error or a response; one left unfinished would keep
// the page waiting.
void varlikIstegi(WebKitURISchemeRequest* istek, gpointer) {
  const char* yol = webkit_uri_scheme_request_get_path(istek);
  const Varlik* v = varlikBul(yol ? yol : "/");
  if (!v) {
    GError* hata = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "varlık bulunamadı");
    webkit_uri_scheme_request_finish_error(istek, hata);
    g_error_free(hata);
    return;
  }
  // The stream reads the asset in place: with no destroy function it neither copies nor frees, so
  // the bytes must outlive the response.
  GInputStream* akis = g_memory_input_stream_new_from_data(v->veri, static_cast<gssize>(v->boyut), nullptr);
  WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(akis, static_cast<gint64>(v->boyut));
  webkit_uri_scheme_response_set_content_type(yanit, varlikTuru(v->yol));
  webkit_uri_scheme_request_finish_with_response(istek, yanit);
  // The request and the response hold their own references by now, so only the local ones are
  // dropped.
  g_object_unref(yanit);
  g_object_unref(akis);
}

}  // namespace

Pencere pencereAc() {
  // A profile of our own, so the till's local database is never shared with
  // or evicted like a browser's.
  gchar* veri = g_build_filename(g_get_user_data_dir(), "tabvela-kasa", nullptr);
  gchar* onbellek = g_build_filename(g_get_user_cache_dir(), "tabvela-kasa", nullptr);
  WebKitWebsiteDataManager* yonetici =
      webkit_website_data_manager_new("base-data-directory", veri, "base-cache-directory", onbellek, nullptr);
  g_free(veri);
  g_free(onbellek);
  WebKitWebContext* baglam = webkit_web_context_new_with_website_data_manager(yonetici);
  g_object_unref(yonetici);

  webkit_web_context_register_uri_scheme(baglam, "tabvela", varlikIstegi, nullptr, nullptr);
  WebKitSecurityManager* guvenlik = webkit_web_context_get_security_manager(baglam);
  // Secure keeps the scheme's resources from counting as mixed content on an HTTPS page;
  // CORS-enabled lets cross-origin requests use it.
  webkit_security_manager_register_uri_scheme_as_secure(guvenlik, "tabvela");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(guvenlik, "tabvela");

  auto* gorunum = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(baglam));
  g_object_unref(baglam);

  GtkWidget* pencere = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(pencere), "Tabvela Kasa");
  gtk_window_set_default_size(GTK_WINDOW(pencere), 1280, 800);
  GdkGeometry enAz{};
  enAz.min_width = 1024;
  enAz.min_height = 700;
  // Only the flagged hint counts, so the zeroed fields of enAz set no limits.
  gtk_window_set_geometry_hints(GTK_WINDOW(pencere), nullptr, &enAz, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(pencere), GTK_WIDGET(gorunum));
  gtk_window_maximize(GTK_WINDOW(pencere));
  gtk_widget_show_all(pencere);

  webkit_web_view_load_uri(gorunum, "tabvela://localhost/index.html");
  return {pencere, gorunum};
}

}  // namespace tabvela::kasa
