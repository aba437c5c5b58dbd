# The suite's Ruby library. Every script file that is required or loaded passes the host's `tavverify` first, under
# the path that it resolves to: the answer true loads it as usual, nil means that the host has run it (an enciphered
# ".rbx" file), and false refuses it with a LoadError. Only the files of the interpreter's own library pass unasked.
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

    # The file that `require` (or, `as_given`, `load`) reads for the name, as the interpreter finds it: a name that
    # is absolute or begins with "~", "./" or "../" stands for itself; any other is looked for in the folders of the
    # load path, and `load` then also takes it as it stands. nil when there is none.
    def find(name, as_given: false)
      return existing(File.expand_path(name)) if File.absolute_path?(name) || name.match?(%r{\A(?:~|\.\.?/)})

      $LOAD_PATH.each do |folder|
        path = existing(File.expand_path(name, folder.to_s))
        return path if path
      end
      as_given ? existing(File.expand_path(name)) : nil
    end

    # Whether the interpreter has the feature without a file of its own, as it has "enumerator" and "thread".
    def provided?(name)
      [name, "#{name}.rb", "#{name}.so"].any? { |entry| $LOADED_FEATURES.include?(entry) }
    end

    # The error of the interpreter's own `require` and `load` for a file that is not there. Raised here rather than
    # by them, so that a file that appears meanwhile cannot be loaded unchecked.
    def missing(name)
      LoadError.new("cannot load such file -- #{name}").tap { |error| error.instance_variable_set(:@path, name) }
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

    def existing(path)
      File.file?(path) ? path : nil
    end
  end
end

module Kernel
  alias_method :tav_unchecked_require, :require
  alias_method :tav_unchecked_load, :load

  def require(feature)
    name = File.path(feature)
    path = Tav.feature_path(name)
    return false if path.nil? && Tav.provided?(name)
    raise Tav.missing(name) unless path

    Tav.admit(path, true) { tav_unchecked_require(path) }
  end

  # Relative to the file of the caller, which code that is evaluated under a file name also has.
  def require_relative(feature)
    caller = caller_locations(1, 1).first
    base = caller&.absolute_path || caller&.path
    raise LoadError, 'cannot infer basepath' if base.nil? || base == '(eval)'

    require(File.expand_path(feature.to_s, File.dirname(base)))
  end

  def load(file, wrap = false)
    name = File.path(file)
    path = Tav.find(name, as_given: true) or raise Tav.missing(name)
    Tav.admit(path, false) { tav_unchecked_load(path, wrap) }
  end

  module_function :require, :require_relative, :load
end

# Runs the script file at `path`, as the host does under managed loading.
def tav_load(path)
  load(path)
end
