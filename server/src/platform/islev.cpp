/*
 * Answers the calls that open a simulated seller account and those that steer it. platformIslevi
 * checks the method and the body, then does the rest in one callback run on the caller's behalf.
 * Opening an account ends there; every other action first goes through sanalMagaza, which turns
 * the connection id into the store id that the functions in sanal take.
 */
#include "server/src/platform/islev.h"

#include <nlohmann/json.hpp>

#include "server/src/functions/islev_ortak.h"
#include "server/src/platform/sanal.h"

namespace tabvela::sunucu::platform {

using json = nlohmann::json;

namespace {

http::Yanit tamam(const json& g) { return http::jsonYaniti(200, g.dump()); }

// The simulated account behind a connection of a business the caller may
// configure; none for another platform.
std::optional<std::string> sanalMagaza(db::Baglanti& t, const std::string& baglanti) {
  // An unknown or removed connection, one of another platform and one of another business all give
  // no row, so the caller gets the same 404 for each.
  auto r = t.calistir(
      "SELECT pb.business_id, a.anahtarlar ->> 'supplier_id' FROM platform_baglantilari pb"
      " JOIN platform_baglanti_anahtarlari a ON a.baglanti_id = pb.id"
      " WHERE pb.id = $1 AND pb.platform = 'sanal' AND pb.deleted_at IS NULL AND pb.business_id = ANY (tabvela_isletmelerim())",
      {baglanti});
  if (!r.satirSayisi() || !r.deger(0, 1)) return std::nullopt;
  // The result is not read: a refusal has to come as a database error, which leaves before the
  // store id is returned.
  t.calistir("SELECT tabvela_anahtar_denetle($1, 'menu_yonet', 'ayar', false)", {r.metin(0, 0)});
  return r.metin(0, 1);
}

}  // namespace

http::Yanit platformIslevi(const functions::IslevCagrisi& c, const std::string& eylem) {
  if (c.i.yontem != "POST") return functions::islevHatasi(405, "Bu sunucu işlevi POST ile çağrılır.");
  const auto g = functions::govdeNesnesi(c.i);
  if (!g) return functions::islevHatasi(400, "Gövde bir JSON nesnesi olmalı.");
  return functions::cagiranAdina(c, [&](db::Baglanti& t) -> http::Yanit {
    // Handled before baglanti_id is asked for, as no connection exists yet when the account is
    // opened.
    if (eylem == "panel/sanal-hesap") {
      const std::string isletme = functions::govdeMetni(*g, "business_id");
      if (isletme.empty() || isletme.size() > 200) return functions::islevHatasi(400, "business_id gerekli.");
      t.calistir("SELECT tabvela_liste_isletmesi($1)", {isletme});
      t.calistir("SELECT tabvela_anahtar_denetle($1, 'menu_yonet', 'ayar', false)", {isletme});
      const auto h = sanal::hesapAc(t, isletme);
      // The secret is answered once; the backend keeps only its hash.
      return tamam({{"supplier_id", h.magazaId}, {"api_key", h.apiAnahtari}, {"api_secret", h.apiSirri}});
    }
    const std::string baglanti = functions::govdeMetni(*g, "baglanti_id");
    if (baglanti.empty() || baglanti.size() > 200) return functions::islevHatasi(400, "baglanti_id gerekli.");
    const auto magaza = sanalMagaza(t, baglanti);
    if (!magaza) return functions::islevHatasi(404, "Sanal platform bağlantısı bulunamadı.");
    if (eylem == "sanal/siparis") {
      // Anything but "kapida", a missing field included, makes an order paid online.
      const bool kapida = g->value("odeme", std::string()) == "kapida";
      return tamam({{"dis_siparis_id", sanal::siparisUret(t, *magaza, kapida)}});
    }
    if (eylem == "sanal/iptal") {
      const std::string dis = functions::govdeMetni(*g, "dis_siparis_id");
      if (dis.empty() || dis.size() > 200) return functions::islevHatasi(400, "dis_siparis_id gerekli.");
      sanal::iptalEt(t, *magaza, dis);
      return tamam({{"ok", true}});
    }
    if (eylem == "sanal/hata") {
      const std::string tur = functions::govdeMetni(*g, "tur");
      // Looked up with find so that a missing kez is refused while 0 is accepted. The checks below
      // run from left to right: presence, then type, then range.
      const auto kez = g->find("kez");
      if (tur.empty() || tur.size() > 40 || kez == g->end() || !kez->is_number_integer() || kez->get<int>() < 0 ||
          kez->get<int>() > 100)
        return functions::islevHatasi(400, "tur ve 0 ile 100 arasında kez gerekli.");
      sanal::hataAyarla(t, *magaza, tur, kez->get<int>(), "Sanal platform yanıt vermedi.");
      return tamam({{"ok", true}});
    }
    // Reached only with a valid connection, so an unknown action without baglanti_id is answered
    // with 400 instead.
    return functions::islevHatasi(404, "Bilinmeyen platform işlemi: " + eylem);
  });
}

}  // namespace tabvela::sunucu::platform
