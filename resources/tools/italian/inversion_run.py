"""Italian texts of the inversion run command: the pick check, the
summary box of the run with why it ended, the progress lines."""
TEXTS = {
    "Warning:": "Attenzione:",
    "Uncomplete set of picks. \n \n": "Insieme di picking incompleto. \n \n",
    "Do you want to run tomography inversion anyway? ": "Eseguire comunque l'inversione tomografica? ",
    "Inversion results": "Risultati dell'inversione",
    "Elapsed time: [s] %1\n": "Tempo trascorso: [s] %1\n",
    "RMSE: [ms] %1; [%] %2\n": "RMSE: [ms] %1; [%] %2\n",
    "MaxError: [ms] %1; [%] %2\n": "Errore massimo: [ms] %1; [%] %2\n",
    "Attenuation RMSE: [dB] %1; [%] %2\n": "RMSE dell'attenuazione: [dB] %1; [%] %2\n",
    "Stopped after %1 of %2 iterations: %3.\n": "Fermata dopo %1 di %2 iterazioni: %3.\n",
    "Stopped after %1 iterations: %2.": "Fermata dopo %1 iterazioni: %2.",
    "RMSE %1 ms": "RMSE %1 ms",
    "relative RMSE": "RMSE relativo",
    # Why the run stopped by itself, phrase by phrase.
    "the starting model fits the picks to their uncertainty":
        "il modello iniziale si accorda con i picking entro la loro incertezza",
    "the picks' uncertainty set for the survey": "l'incertezza dei picking impostata per il rilievo",
    "none: the picks tell no uncertainty": "nessuna: i picking non indicano alcuna incertezza",
    "the picks' uncertainty estimated from ": "l'incertezza dei picking stimata da ",
    "no correction lowers the misfit": "nessuna correzione riduce lo scarto",
    "the misfit stopped falling": "lo scarto ha smesso di diminuire",
    "the misfit reached ": "lo scarto ha raggiunto ",
    "no step asked for": "nessun passo richiesto",
    "reciprocal times": "i tempi reciproci",
    "all steps done": "tutti i passi eseguiti",
    "pick roughness": "l'irregolarità dei picking",
    # How far the tracing under way has gone, under the progress list.
    "Tracing the starting model: shot %1 of %2": "Tracciamento del modello iniziale: scoppio %1 di %2",
    "Iteration %1, trial model %2: shot %3 of %4": "Iterazione %1, modello di prova %2: scoppio %3 di %4",
    "Iteration %1: correcting the model along its rays": "Iterazione %1: correzione del modello lungo i suoi raggi",
}
