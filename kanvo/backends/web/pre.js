// Runs in every kanvo page before the program starts. It puts the
// Liberation fonts (fonts/ beside the page, or Module.kanvoFonts) into the
// program's file system at /fonts, where the built-in font table looks for
// them, and reads the page's address: each "arg" is an argument of the
// program's main, each KANVO_* setting (?KANVO_BACKEND=headless) a variable
// of its environment.
if (typeof location != 'undefined') {
  Module['arguments'] = new URLSearchParams(location.search).getAll('arg');
}
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var styles = ['Regular', 'Bold', 'Italic', 'BoldItalic'];
  var families = ['Mono', 'Sans', 'Serif'];
  var files = [];
  families.forEach(function(f) {
    styles.forEach(function(s) { files.push('Liberation' + f + '-' + s + '.ttf'); });
  });
  var folder = Module['kanvoFonts'] || 'fonts/';
  FS.mkdirTree('/fonts');
  addRunDependency('kanvo-fonts');
  // A font that does not come leaves its faces missing, as an uninstalled
  // font does; the program still starts.
  Promise.all(files.map(function(name) {
    return fetch(folder + name)
        .then(function(r) { return r.ok ? r.arrayBuffer() : null; })
        .then(function(data) {
          if (data) FS.writeFile('/fonts/' + name, new Uint8Array(data));
        })
        .catch(function() {});
  })).then(function() { removeRunDependency('kanvo-fonts'); });

  if (typeof location != 'undefined') {
    new URLSearchParams(location.search).forEach(function(value, key) {
      if (key.startsWith('KANVO_')) ENV[key] = value;
    });
  }
});
