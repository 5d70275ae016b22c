// Test pages live in a folder below the programs': the fonts are one up.
Module['kanvoFonts'] = '../fonts/';
