# The suite's Ruby library. Every script file that is required or loaded passes the host's `tavverify` first, under
# the path that it resolves to: the answer true loads it as usual, nil means that the host has run it (an enciphered
# ".rbx" file), and false refuses it with a LoadError.
require 'rbconfig'

module Tav
  # The interpreter's own library is trusted as the interpreter is.
  SYSTEM_FOLDERS = RbConfig::CONFIG.values_at('rubylibprefix', 'rubyarchprefix', 'sitedir', 'sitearchdir')
                                   .compact.reject(&:empty?).map { |folder| File.join(folder, '') }.freeze
  @evaluated = {}

  class << self
    # The file that `require` loads for the feature; an enciphered one also under its name with ".rbx" added.
    def feature_path(feature)
      name = feature.to_s
      return find(name) if enciphered?(name)

      _kind, path = $LOAD_PATH.resolve_feature_path(name)
      path || find("#{name}.rbx")
    end

    # The file that `load` reads: the name as given, else in a folder of the load path; nil when there is none.
    def find(name)
      return File.expand_path(name) if File.file?(name)
      return nil if File.absolute_path?(name)

      folder = $LOAD_PATH.find { |entry| File.file?(File.join(entry.to_s, name)) }
      folder && File.expand_path(name, folder.to_s)
    end

    # Runs the block when the host admits the file. With `once`, a file that has run already is passed over.
    def admit(path, once)
      return yield if SYSTEM_FOLDERS.any? { |folder| path.start_with?(folder) }
      return false if once && (@evaluated.key?(path) || $LOADED_FEATURES.include?(path))

      case tavverify(path.dup.force_encoding(Encoding::UTF_8))
      when true then yield
      when nil then @evaluated[path] = true
      else raise LoadError, "refused by the signature check -- #{path}"
      end
    end

    private

    def enciphered?(name)
      File.extname(name).casecmp?('.rbx')
    end
  end
end

module Kernel
  alias_method :tav_unchecked_require, :require
  alias_method :tav_unchecked_load, :load

  def require(feature)
    path = Tav.feature_path(feature)
    path ? Tav.admit(path, true) { tav_unchecked_require(path) } : tav_unchecked_require(feature)
  end

  def require_relative(feature)
    base = caller_locations(1, 1).first&.absolute_path or raise LoadError, "no folder to require #{feature} from"
    require(File.expand_path(feature, File.dirname(base)))
  end

  def load(file, wrap = false)
    path = Tav.find(file.to_s)
    path ? Tav.admit(path, false) { tav_unchecked_load(path, wrap) } : tav_unchecked_load(file, wrap)
  end

  module_function :require, :require_relative, :load
end

# Runs the script file at `path`, as the host does under managed loading.
def tav_load(path)
  load(path)
end
