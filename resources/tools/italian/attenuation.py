"""Italian texts of the attenuation commands: the signal frequency, the
amplitude sampling window and the travel-time tolerance."""
TEXTS = {
    "Set frequence of refracted signal": "Imposta la frequenza del segnale rifratto",
    "Set signal frequence (Hz) (e.g. 50Hz)": "Frequenza del segnale (Hz) (es. 50Hz)",
    "This value influence Q-Factor tomography.": "Questo valore influenza la tomografia del fattore Q.",
    "Window size:": "Ampiezza della finestra:",
    "ms": "ms",
    "Set traveltimes tollerance: [ms]": "Tolleranza dei tempi di percorso: [ms]",
    "No shot of this survey has loaded traces: the amplitudes cannot be sampled.":
        "Nessuno scoppio di questo rilievo ha tracce caricate: le ampiezze non possono essere campionate.",
}
