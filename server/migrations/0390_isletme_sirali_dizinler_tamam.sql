-- The business tables made since the ordered indexes came get theirs.
SELECT tabvela_isletme_dizinleri();
