// The application icon resource: the 32 × 32 PNG of the bundle icons.
  .section .rodata
  .global tv_uygulama_simgesi
tv_uygulama_simgesi:
  .incbin TABVELA_KASA_SIMGE
  .global tv_uygulama_simgesi_son
tv_uygulama_simgesi_son:
  .section .note.GNU-stack,"",@progbits
