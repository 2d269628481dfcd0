/*
 * Checks and rewrites what is typed into the account forms, without keeping any state. A check
 * answers with the message to show, or nullopt when all is well. kayitKontrol leaves the passwords
 * to sifreKontrol, which measures them with karakterSayisi, so sign-up and password change share
 * one length rule.
 */
#include "app/screens/giris/giris_kurallari.h"

#include <vector>

#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::screens::giris {

std::string authHatasiCevir(const std::string& mesaj) {
  std::string k = mesaj;
  // The cast matters for bytes above 127, as in Turkish text: std::tolower is undefined for
  // negative values other than EOF.
  for (auto& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto var = [&](const char* s) { return k.find(s) != std::string::npos; };
  if (var("invalid login credentials")) return "E-posta veya şifre hatalı.";
  // Needs both fragments, so "A user with this email address already exists" falls through to the
  // next row.
  if (var("email address") && var("invalid")) return "Geçersiz e-posta adresi.";
  if (var("already registered") || var("already exists")) return "Bu e-posta zaten kayıtlı. Giriş yapmayı dene.";
  if (var("password") && var("at least")) return "Şifre çok kısa (en az 6 karakter).";
  if (var("email not confirmed")) return "E-posta henüz onaylanmadı. Gelen kutunu kontrol et.";
  if (var("rate limit") || var("too many")) return "Çok fazla deneme. Biraz sonra tekrar dene.";
  if (var("anonymous sign-ins are disabled")) return "E-posta ve şifre girmelisin.";
  return mesaj;
}

size_t karakterSayisi(std::string_view s) {
  size_t n = 0;
  // utf8Oku moves i past one character, so n counts characters.
  for (size_t i = 0; i < s.size(); ++n) base::utf8Oku(s, i);
  return n;
}

std::optional<std::string> sifreKontrol(const std::string& sifre, const std::string& tekrar) {
  if (karakterSayisi(sifre) < 6) return "Şifre en az 6 karakter olmalı.";
  if (sifre != tekrar) return "Şifreler aynı değil.";
  return std::nullopt;
}

std::optional<std::string> kayitKontrol(const KayitFormu& f) {
  if (base::kirp(f.isletmeAdi).empty()) return "İşletme adını gir.";
  if (base::kirp(f.adSoyad).empty()) return "Ad soyad gir.";
  if (base::kirp(f.eposta).empty()) return "E-posta gir.";
  if (auto h = sifreKontrol(f.sifre, f.sifreTekrar)) return h;
  if (!f.onay) return "Kullanım koşullarını kabul etmelisin.";
  return std::nullopt;
}

std::optional<std::string> telefonMetni(std::string_view yazilan) {
  if (yazilan.empty()) return std::nullopt;
  std::string rakam;
  for (char ch : yazilan)
    if (ch >= '0' && ch <= '9') rakam += ch;
  if (!rakam.empty() && rakam.front() == '0') rakam.erase(0, 1);
  return "+90" + rakam;
}

std::string sifreYenileAdresi(const std::string& kok) {
  // rfind from position 0 matches only at the start.
  if (kok.rfind("tabvela:", 0) == 0) return "tabvela://sifre-yenile";
  return kok + "/sifre-yenile";
}

}  // namespace tabvela::screens::giris
