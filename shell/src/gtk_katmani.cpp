#include "shell/src/gtk_katmani.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/src/varlik_sunumu.h"

namespace tabvela::kasa {
namespace {

void varlikIstegi(WebKitURISchemeRequest* istek, gpointer kume) {
  auto sonuc = varlikSun(*static_cast<const VarlikKumesi*>(kume), istekYolu(webkit_uri_scheme_request_get_uri(istek)),
                         glibGunlugu);
  if (!sonuc) {
    GError* hata = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "varlık bulunamadı");
    webkit_uri_scheme_request_finish_error(istek, hata);
    g_error_free(hata);
    return;
  }
  auto* icerik = new std::string(std::move(sonuc->icerik));
  GBytes* bayt = g_bytes_new_with_free_func(
      icerik->data(), icerik->size(), [](gpointer s) { delete static_cast<std::string*>(s); }, icerik);
  GInputStream* akis = g_memory_input_stream_new_from_bytes(bayt);
  WebKitURISchemeResponse* yanit = webkit_uri_scheme_response_new(akis, static_cast<gint64>(g_bytes_get_size(bayt)));
  const std::string tur(sonuc->tur);
  webkit_uri_scheme_response_set_content_type(yanit, tur.c_str());
  // The header too: without it fetch() shows the page no content type.
  SoupMessageHeaders* basliklar = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(basliklar, "Content-Type", tur.c_str());
  webkit_uri_scheme_response_set_http_headers(yanit, basliklar);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(istek, yanit);
  g_object_unref(yanit);
  g_object_unref(akis);
  g_bytes_unref(bayt);
}

GdkPixbuf* simgeResmi(const Simge& s) {
  auto* kopya = new std::vector<uint8_t>(s.rgba);
  return gdk_pixbuf_new_from_data(
      kopya->data(), GDK_COLORSPACE_RGB, TRUE, 8, s.genislik, s.yukseklik, s.genislik * 4,
      [](guchar*, gpointer v) { delete static_cast<std::vector<uint8_t>*>(v); }, kopya);
}

}  // namespace

GtkKatmani::~GtkKatmani() {
  if (web_) g_object_unref(web_);
}

WebKitWebContext* GtkKatmani::webBaglami(const UygulamaBaglami& baglam) {
  if (web_) return web_;
  // A profile of our own, so the till's local data is never shared with or
  // evicted like a browser's.
  gchar* veri = g_build_filename(g_get_user_data_dir(), "tabvela-kasa", nullptr);
  gchar* onbellek = g_build_filename(g_get_user_cache_dir(), "tabvela-kasa", nullptr);
  WebKitWebsiteDataManager* yonetici =
      webkit_website_data_manager_new("base-data-directory", veri, "base-cache-directory", onbellek, nullptr);
  g_free(veri);
  g_free(onbellek);
  web_ = webkit_web_context_new_with_website_data_manager(yonetici);
  g_object_unref(yonetici);
  webkit_web_context_register_uri_scheme(web_, UYGULAMA_SEMASI, varlikIstegi,
                                         const_cast<VarlikKumesi*>(&baglam.varliklar), nullptr);
  WebKitSecurityManager* guvenlik = webkit_web_context_get_security_manager(web_);
  webkit_security_manager_register_uri_scheme_as_secure(guvenlik, UYGULAMA_SEMASI);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(guvenlik, UYGULAMA_SEMASI);
  if (otomasyon_) {
    webkit_web_context_set_automation_allowed(web_, TRUE);
    g_signal_connect(web_, "automation-started", G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* o, gpointer k) {
                       auto* katman = static_cast<GtkKatmani*>(k);
                       WebKitApplicationInfo* bilgi = webkit_application_info_new();
                       webkit_application_info_set_name(bilgi, katman->baglam_->urunAdi.c_str());
                       const Surum& v = katman->baglam_->surum;
                       webkit_application_info_set_version(bilgi, v.ana, v.ara, v.yama);
                       webkit_automation_session_set_application_info(o, bilgi);
                       webkit_application_info_unref(bilgi);
                       g_signal_connect(o, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer k) {
                                          auto* katman = static_cast<GtkKatmani*>(k);
                                          const UygulamaBaglami& b = *katman->baglam_;
                                          return katman->izlenenAc(b, b.pencereler.at(0), true).gorunum;
                                        }),
                                        katman);
                     }),
                     this);
  }
  return web_;
}

GtkPencere GtkKatmani::ac(const UygulamaBaglami& baglam, const PencereAyari& ayar, bool otomasyonlu) {
  auto* gorunum = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webBaglami(baglam),
                                               "is-controlled-by-automation", otomasyonlu ? TRUE : FALSE, nullptr));
  if (!gorunum) throw std::runtime_error("web görünümü oluşturulamadı");
  WebKitSettings* ayarlar = webkit_web_view_get_settings(gorunum);
  webkit_settings_set_enable_developer_extras(ayarlar, gelistirmeYapisi());
  // A page left for another address must end, not wait in the back/forward
  // cache: kept there, its worker would keep the page database's one-tab
  // lock, and the new page would wait for it for ever.
  webkit_settings_set_enable_page_cache(ayarlar, FALSE);

  GtkWindow* w = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_widget_set_name(GTK_WIDGET(w), ayar.etiket.c_str());
  gtk_window_set_title(w, ayar.baslik.c_str());
  gtk_window_set_default_size(w, ayar.genislik, ayar.yukseklik);
  GdkGeometry enAz{};
  enAz.min_width = ayar.enAzGenislik;
  enAz.min_height = ayar.enAzYukseklik;
  gtk_window_set_geometry_hints(w, nullptr, &enAz, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(w, ayar.ortala ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_resizable(w, ayar.boyutlanabilir);
  gtk_window_set_decorated(w, ayar.kenarlikli);
  gtk_window_set_deletable(w, ayar.kapatilabilir);
  gtk_window_set_keep_above(w, ayar.hepUstte);
  gtk_window_set_keep_below(w, ayar.hepAltta);
  gtk_window_set_skip_taskbar_hint(w, ayar.gorevCubugundaGizli);
  gtk_window_set_accept_focus(w, ayar.odakli);
  if (baglam.varsayilanSimge) {
    GdkPixbuf* simge = simgeResmi(*baglam.varsayilanSimge);
    gtk_window_set_icon(w, simge);
    g_object_unref(simge);
  }
  // Shadow, minimise and maximise buttons, transparency and capture
  // protection have no GTK switch; the window manager's defaults match ours.
  gtk_container_add(GTK_CONTAINER(w), GTK_WIDGET(gorunum));
  if (ayar.buyutulmus) gtk_window_maximize(w);
  if (ayar.tamEkran) gtk_window_fullscreen(w);
  if (ayar.gorunur) gtk_widget_show_all(GTK_WIDGET(w));

  webkit_web_view_load_uri(gorunum, baslangicAdresi(baglam, ayar).c_str());
  return {GTK_WIDGET(w), gorunum};
}

GtkPencere GtkKatmani::izlenenAc(const UygulamaBaglami& baglam, const PencereAyari& ayar, bool otomasyonlu) {
  GtkPencere w = ac(baglam, ayar, otomasyonlu);
  ++acik_;
  g_signal_connect(w.pencere, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer n) {
                     if (--*static_cast<int*>(n) == 0) gtk_main_quit();
                   }),
                   &acik_);
  return w;
}

int GtkKatmani::calistir(const UygulamaBaglami& baglam) {
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("ekran açılamadı (DISPLAY ayarlı mı?)");
  g_set_application_name(baglam.urunAdi.c_str());  // the taskbar's name for the till
  baglam_ = &baglam;
  if (otomasyon_) {
    webBaglami(baglam);  // waits for the session's request for a window
    gtk_main();
    return 0;
  }
  for (const PencereAyari& p : baglam.pencereler)
    if (p.baslangictaOlustur) izlenenAc(baglam, p, false);
  if (acik_ == 0) return 0;
  gtk_main();
  return 0;
}

}  // namespace tabvela::kasa
